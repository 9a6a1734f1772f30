// SPDX-License-Identifier: MIT
#include "server/ServerExchange.h"

namespace server {

// Maps a Refusal to a fixed text with static lifetime, so callers may keep the pointer and never
// free it.
const char* RefusalName(Refusal refusal) {
  switch (refusal) {
    case Refusal::None:
      return "";
    case Refusal::UnknownPath:
      return "unknown_path";
    case Refusal::BadMethod:
      return "bad_method";
    case Refusal::OverSize:
      return "over_size";
    case Refusal::BadHttp:
      return "bad_http";
    case Refusal::Malformed:
      return "malformed";
    case Refusal::BadSign:
      return "bad_sign";
    case Refusal::ClockSkew:
      return "clock_skew";
    case Refusal::BadReport:
      return "bad_report";
    case Refusal::UnknownCode:
      return "unknown_code";
    case Refusal::CodeUsedUp:
      return "code_used_up";
    case Refusal::RateLimited:
      return "rate_limited";
    case Refusal::StoreFailed:
      return "store_failed";
    case Refusal::TimedOut:
      return "timed_out";
    case Refusal::Busy:
      return "busy";
    case Refusal::Forbidden:
      return "forbidden";
  }
  // Reached only by a value outside the enum. With no default case above, a compiler that checks
  // switches can point out a newly added Refusal that has no name yet.
  return "";
}

}  // namespace server
