// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {

/// How the device reaches the network, in the order the phone platforms number it.
enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

/// Network reachability on the desktop: a local network while any interface other than
/// loopback is up and running. The setting "net.offline" (1 or true) switches the network off
/// for the whole game, as a phone's flight mode would.
class Network {
 public:
  static NetworkReachability Reachability();
  /// Whether requests to `url` can go out: always true for a loopback host (a local server
  /// needs no network) unless the network is switched off by setting.
  static bool CanReach(const std::string& url);
  /// True when the setting "net.offline" is on.
  static bool SwitchedOff();
  /// Whether the URL's host is 127.x.x.x, localhost or [::1].
  static bool IsLoopbackUrl(const std::string& url);
};

}  // namespace engine
