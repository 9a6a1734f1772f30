// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// Layers by name. The engine names only its own: 0 "Default", 1 "TransparentFX",
/// 2 "Ignore Raycast", 4 "Water", 5 "UI"; the game names the rest (Define) when it registers its
/// components. A new engine forgets the game's names.
class Layers {
 public:
  static constexpr int kCount = 32;
  /// Names layer `layer`. False (and nothing changes) when the layer is out of range, is one of
  /// the engine's own, or the name is empty or already names another layer.
  static bool Define(int layer, std::string_view name);
  /// -1 when no layer has this name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  /// A mask of the named layers; unknown names are ignored.
  static unsigned GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
