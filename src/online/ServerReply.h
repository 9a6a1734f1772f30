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
  /// A body nested deeper than MaxDepth also counts as failed.
  static std::optional<ServerReply> Parse(std::string_view body);

  /// The deepest nesting of arrays and objects a reply may have. Copying or printing a JSON
  /// value recurses once per level, so a hostile reply nested deeper is refused unread.
  static constexpr int MaxDepth = 64;
  /// True when `body` nests arrays and objects at most `maxDepth` deep (brackets inside strings
  /// do not count). Malformed text may pass: the parser refuses it.
  static bool DepthWithin(std::string_view body, int maxDepth = MaxDepth);
};

}  // namespace game
