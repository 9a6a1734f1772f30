// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The game server's reply envelope: `code` (1 is success), `msg` for the player or the log,
/// and `data`, the payload.
struct ServerReply {
  int code = 0;
  std::string msg;
  nlohmann::json data;

  /// The envelope of a reply body; nothing when the body is not a JSON object with an integer
  /// `code` (such a reply counts as a failed request).
  static std::optional<ServerReply> Parse(std::string_view body);
};

}  // namespace game
