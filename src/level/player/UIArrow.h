// SPDX-License-Identifier: MIT
#pragma once

#include "level/player/UIArrowClearance.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// The HUD's pointer to the map's exit: every frame it turns its arrow picture from `Self`
/// towards `target` and puts itself where the target lies on the screen, kept inside the screen
/// by half its own size, then moves toward the screen's centre as far as it must to stay off the
/// HUD's controls (UIArrowClearance). The HUD shows it on a map and hides it in rooms; the level
/// scene sets `target` (a node on the current map's end point) and `Self` (the camera, over the
/// hero).
class UIArrow : public engine::Component {
 public:
  /// What the arrow points at, and the point the direction is measured from.
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::GameObject> Self;
  /// The arrow picture (the child "Arrow" when not set); it alone turns.
  engine::Ref<engine::RectTransform> arrow;
  /// Not used (ZhongDian "end point").
  engine::Ref<engine::GameObject> ZhongDianText;
  /// This object's rectangle (found when it first runs).
  engine::Ref<engine::RectTransform> rectTrans;
  /// The target's picture: found, not used.
  engine::Ref<engine::SpriteRenderer> targetRenderer;
  engine::Ref<engine::Image> arrowImg;
  /// The target's screen position, pixels.
  engine::Vec2 screenPoint;
  /// The arrow's angle, degrees (0 right, 90 up; stored within 0..360).
  float m_fireAngle = 0;

  /// Degrees from the screen's right direction to `d`, negative below (0 for a zero vector).
  static float AngleOf(engine::Vec2 d);
  /// Where the arrow's centre goes for a target at screen point `p`, before it keeps off the
  /// controls: `p` clamped into the screen shrunk by `half` (half the arrow's size) on each side;
  /// then, when x is greater than y, x becomes the mean of y and the area's right edge.
  static engine::Vec2 Place(engine::Vec2 p, engine::Vec2 half, engine::Vec2 screen);

  void Start() override;
  void LateUpdate() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  /// Moves the arrow, placed at `at`, toward `centre` until it meets none of the HUD's controls.
  void KeepOffTheControls(engine::Vec2 at, engine::Vec2 centre);

  UIArrowClearance clearance_;
};

}  // namespace game
