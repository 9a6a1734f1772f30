// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "server/ServerExchange.h"
#include "server/Store.h"

namespace server {

/// The game's server protocol over a Store: signed JSON POSTs to "announce", "cdk", "trunel",
/// "trunelhero", "trunelgame" and "user", each answered with {"code", "msg", "data"} (code 1:
/// success) and HTTP status 200. A request is refused with code 0 when it is not a JSON object,
/// when its `sign` is not the MD5 of its `time` and the shared key, when its `time` is more than
/// five minutes off the server's clock, or when a report lacks a member or holds a value the
/// game cannot send. What is not the protocol at all (another path, another method, a body over
/// 64 KB) is refused in the same envelope with the fitting HTTP status.
class GameServer {
 public:
  static constexpr std::size_t kMaxBody = 64 * 1024;
  static constexpr long long kMaxClockSkew = 5 * 60;
  /// Unknown gift codes from one device or address within kGuessWindow seconds that block its
  /// redemptions for kGuessBlock seconds.
  static constexpr int kGuessLimit = 10;
  static constexpr long long kGuessWindow = 60;
  static constexpr long long kGuessBlock = 60;

  struct Options {
    std::string key;  ///< the signing key shared with the game
    /// The clock, seconds since 1970 UTC (tests move it).
    std::function<long long()> now;
    /// Where one line per request goes (no personal data in it).
    std::function<void(const std::string&)> log;
  };

  GameServer(Store& store, Options options);

  GameAnswer Handle(const GameRequest& request);

  /// The envelope with an empty `data` object.
  static std::string Reply(int code, const std::string& msg);
  /// A refusal in the envelope.
  static GameAnswer Refuse(int status, Refusal refusal, const std::string& msg);

 private:
  GameAnswer HandleCdk(const std::string& deviceId, const std::string& typed,
                       const std::string& address, long long now);
  Store& store_;
  Options options_;
};

}  // namespace server
