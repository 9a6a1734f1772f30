// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

/// Keeps the level's pointers to the end point off the HUD's controls: a pointer placed where its
/// own rule puts it moves from there toward the screen's centre, on the same line, until nothing
/// it shows meets a control. Screen rectangles are pixels, origin at the bottom left.
class UIArrowClearance {
 public:
  /// The screen rectangles of the level's controls on show, one per control and each the union
  /// of its shown pictures and texts: the hero's head with the band counter, the ammunition, food
  /// and money counters, the day clock with its label and the pause button (and the zombie labels
  /// while they show), the attack-type and gather buttons with their captions, and the joystick.
  /// Empty without a HUD.
  static std::vector<engine::Rect> GatherControls();

  /// GatherControls, kept from the last call while neither the level's canvas nor the screen
  /// changed (a pointer asks every frame).
  const std::vector<engine::Rect>& Controls();

  /// The union of the screen rectangles of what `root` shows (its shown pictures and texts, as
  /// turned), or nothing when it shows none.
  static bool Bounds(engine::GameObject& root, engine::Rect& out);

  /// Where a pointer whose rectangle is `box` while it sits at `at` goes so that the rectangle
  /// meets none of `controls`: `at` itself when it is clear, else the first clear point on the
  /// way from `at` to `toward` (`toward` when none is).
  static engine::Vec2 Clear(engine::Vec2 at, engine::Vec2 toward, const engine::Rect& box,
                            std::span<const engine::Rect> controls);

  /// Whether two rectangles share more than their edges.
  static bool Meet(const engine::Rect& a, const engine::Rect& b);

 private:
  std::vector<engine::Rect> controls_;
  const engine::GameObject* canvas_ = nullptr;
  std::uint64_t canvasVersion_ = 0;
  int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace game
