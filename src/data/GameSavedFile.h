// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace game {

/// Names of stored keys that belong to no other holder.
class GameSavedFile {
 public:
  /// Key of the `SystemData` record (the shown version).
  static inline const std::string SystemData = "SystemData";
};

}  // namespace game
