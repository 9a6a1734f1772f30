// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "server/Store.h"

namespace httplib {
class Server;
}

namespace server {

/// The game's server protocol over a Store: signed JSON POSTs to "announce", "cdk", "trunel",
/// "trunelhero", "trunelgame" and "user", each answered with {"code", "msg", "data"} (code 1:
/// success). A request is refused with code 0 when it is not a JSON object, when its `sign`
/// is not the MD5 of its `time` and the shared key, or when its `time` is more than five
/// minutes off the server's clock. Bodies over 64 KB are refused before they are read.
class GameServer {
 public:
  static constexpr std::size_t kMaxBody = 64 * 1024;
  static constexpr long long kMaxClockSkew = 5 * 60;

  struct Options {
    std::string key;  ///< the signing key shared with the game
    /// The clock, seconds since 1970 UTC (tests move it).
    std::function<long long()> now;
    /// Where one line per request goes (no personal data in it).
    std::function<void(const std::string&)> log;
  };

  GameServer(Store& store, Options options);

  /// Registers the handlers and the body limit on an httplib server.
  void Attach(httplib::Server& http);

  /// The reply body for a POST of `body` to `path` ("announce", "cdk", ...).
  std::string Handle(const std::string& path, const std::string& body);

  static std::string Reply(int code, const std::string& msg);

 private:
  std::string HandleCdk(const std::string& deviceId, const std::string& code, long long now);
  Store& store_;
  Options options_;
};

}  // namespace server
