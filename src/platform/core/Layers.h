// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Layers by name: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
/// 6 "Player", 7 "Npc", 8 "Enemy", 9 "Weapon", 10 "Item", 11 "Wall", 12 "Trigger".
class Layers {
 public:
  static constexpr int kCount = 32;
  /// -1 when no layer has this name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  /// A mask of the named layers; unknown names are ignored.
  static unsigned GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
