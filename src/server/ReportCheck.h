// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace server {

/// The members every usage report must carry, with their JSON types and the ranges the game
/// can send ("trunel": the rewarded video asked for, "trunelhero": heroes and roles held,
/// "trunelgame": a level's result, "user": the device). Unknown members are let through; `sign`
/// and `time` are checked before this.
class ReportCheck {
 public:
  /// The name of the first member that is missing, of the wrong type or out of range;
  /// nothing when the report is sound. `kind` must be one of the four report paths.
  static std::optional<std::string> Problem(const std::string& kind,
                                            const nlohmann::ordered_json& report);
};

}  // namespace server
