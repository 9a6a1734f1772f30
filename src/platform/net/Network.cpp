// SPDX-License-Identifier: MIT
#include "platform/net/Network.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "platform/core/Engine.h"

namespace engine {

// Answers whether requests can go out, from one setting and the state of the machine's interfaces.
// The offline setting is read afresh on each call and tested first, so it overrides both the
// interface scan and the loopback exception in CanReach. With no Engine there are no settings to
// read, and the network counts as switched on.
bool Network::SwitchedOff() {
  if (!Engine::Exists()) return false;
  auto v = Engine::Instance().settings().Get("net.offline");
  return v && (*v == "1" || *v == "true");
}

NetworkReachability Network::Reachability() {
  if (SwitchedOff()) return NetworkReachability::NotReachable;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    unsigned flags = a->ifa_flags;
    up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  // getifaddrs allocates the list, so it is freed from its head; the loop walks with its own
  // pointer for that reason.
  freeifaddrs(list);
  return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool Network::IsLoopbackUrl(const std::string& url) {
  auto scheme = url.find("://");
  std::string rest = scheme == std::string::npos ? url : url.substr(scheme + 3);
  if (auto at = rest.find('@'); at != std::string::npos && at < rest.find('/'))
    rest.erase(0, at + 1);
  // Tested before the host is cut at a colon, since an IPv6 address is itself full of colons.
  if (rest.rfind("[::1]", 0) == 0) return true;
  std::string host = rest.substr(0, rest.find_first_of(":/?#"));
  return host == "localhost" || host.rfind("127.", 0) == 0;
}

bool Network::CanReach(const std::string& url) {
  if (SwitchedOff()) return false;
  return IsLoopbackUrl(url) || Reachability() != NetworkReachability::NotReachable;
}

}  // namespace engine
