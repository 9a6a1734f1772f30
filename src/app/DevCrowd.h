// SPDX-License-Identifier: MIT
#pragma once

namespace dusk {

/// The development setting dev.crowd=N: once the first map of a level is shown, night falls at
/// once and N zombies of every kind stand on walkable ground round the hero, waiting to be seen
/// as any zombie does. For screenshots and for watching the frame rate under a crowd.
class DevCrowd {
 public:
  static constexpr const char* kSetting = "dev.crowd";
  /// Nearest and farthest a zombie is put from the hero, units.
  static constexpr float kNear = 9;  // beyond the hero's sight: they wait to be met
  static constexpr float kFar = 30;

  /// Places the crowd when the hero's map is shown; true once it stands there (or there is
  /// nothing to place).
  static bool FillWhenReady(int count);
};

}  // namespace dusk
