// SPDX-License-Identifier: MIT
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/ListenThread.h"

namespace dusk::test {

/// A loopback HTTP server whose answers a test decides, for replies no proper game server
/// gives (status 500, a body that is not JSON, 10 MB, an answer that never comes).
class ScriptedServer {
 public:
  struct Request {
    std::string path;
    std::string body;
    httplib::Headers headers;
  };
  using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;

  explicit ScriptedServer(Answer answer) : answer_(std::move(answer)) {
    server_.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        requests_.push_back({req.path, req.body, req.headers});
      }
      answer_(req, res);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    listener_.emplace(server_);
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int port() const { return port_; }
  std::vector<Request> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  Answer answer_;
  httplib::Server server_;
  int port_ = 0;
  std::mutex mutex_;
  std::vector<Request> requests_;
  std::optional<ListenThread> listener_;  // declared last: stopped before the rest goes
};

/// A loopback port nobody listens on (bound, then released).
inline int ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace dusk::test
