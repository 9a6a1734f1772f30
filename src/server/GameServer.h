// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "server/Store.h"

namespace httplib {
class Server;
}

namespace server {

/// Why a request was refused, for the log and the counters.
enum class Refusal {
  None,
  UnknownPath,
  BadMethod,
  OverSize,
  BadHttp,    ///< a request the HTTP front could not read
  Malformed,  ///< a body that is not a JSON object, or a member missing
  BadSign,
  ClockSkew,
  BadReport,
  UnknownCode,
  CodeUsedUp,  ///< expired, or every use taken
  RateLimited,
  StoreFailed,
};

/// The name of a refusal in the log and the counters ("bad_sign", ...); "" for None.
const char* RefusalName(Refusal refusal);

/// One request as the HTTP front read it.
struct GameRequest {
  std::string method;   ///< "POST", "GET", ...
  std::string path;     ///< "/announce", ...
  std::string body;     ///< at most GameServer::kMaxBody bytes
  std::string address;  ///< the client's address, for the guessing limit
};

/// The answer to one request: always the {"code", "msg", "data"} envelope.
struct GameAnswer {
  int status = 200;
  int code = 0;
  std::string body;
  Refusal refusal = Refusal::None;
  std::string deviceId;  ///< the request's device, when it named one (never logged whole)
};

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
  /// Refused gift codes from one device or address within kGuessWindow seconds that block it.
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

  /// Registers the handlers and the body limit on an httplib server.
  void Attach(httplib::Server& http);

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
