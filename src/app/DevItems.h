// SPDX-License-Identifier: MIT
#pragma once

namespace dusk {

/// The development flag --items: once the first map of a level is shown, one item of each kind
/// lies on the ground ahead of the hero, as a refresh point would put it down: a drumstick
/// (food), an ammunition box, a large banknote, a medicine bottle and a chopper for the band.
class DevItems {
 public:
  /// Item ids, in the order they lie from the hero on.
  static constexpr int kItems[] = {6, 13, 18, 10, 113};
  /// Distance between two items along the road, units.
  static constexpr float kSpacing = 1.5f;

  /// Puts the items down when the hero's map is shown; true once they lie there.
  static bool PlaceWhenReady();
};

}  // namespace dusk
