// SPDX-License-Identifier: MIT
#pragma once

#include <string>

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
  TimedOut,   ///< the request did not arrive in time
  Busy,       ///< every worker busy and the queue full
  Forbidden,  ///< the metrics asked for from an address not allowed
};

/// The name of a refusal in the log and the counters ("bad_sign", ...); "" for None.
const char* RefusalName(Refusal refusal);

/// One request as the HTTP front read it.
struct GameRequest {
  std::string method;   ///< "POST", "GET", ...
  std::string path;     ///< "/announce", ...
  std::string body;     ///< at most 64 KB
  std::string address;  ///< the client's address, for the guessing limit
};

/// The answer to one request: the {"code", "msg", "data"} envelope (the metrics' page aside).
struct GameAnswer {
  int status = 200;
  int code = 0;  ///< the envelope's code; -1 for what is not an envelope (the metrics)
  std::string body;
  std::string contentType = "application/json; charset=utf-8";
  Refusal refusal = Refusal::None;
  std::string deviceId;  ///< the request's device, when it named one (never logged whole)
};

}  // namespace server
