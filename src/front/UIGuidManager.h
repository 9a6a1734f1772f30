// SPDX-License-Identifier: MIT
#pragma once

#include "level/player/UIArrowClearance.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

/// UIGuidManager: Guid (sic) "guide".
/// The level's pointer toward the map's end point: once a second it looks where the end point
/// is on screen; while it is off screen (the border counts as off) an arrow at the screen's edge,
/// on the line from the centre toward it, points there, with its "ZhongDian" label kept upright.
/// Where that spot lies on a HUD control the arrow sits nearer the centre on the same line, just
/// clear of it (UIArrowClearance).
class UIGuidManager : public engine::Component {
 public:
  /// The arrow (its picture points down when not turned); the child "Arrow" when not set.
  engine::Ref<engine::GameObject> arrows;
  /// The end point's screen position at the last check that moved it (starts at zero).
  engine::Vec2 prePos{0, 0};
  /// Seconds between two checks.
  float checkTime = 1;
  /// Frame time gathered toward the next check.
  float TimeLerp = 0;
  engine::Vec2 startpos{0, 0};
  engine::Vec2 dir{0, 0};
  /// Screen height / width: rays steeper than this meet the top or bottom edge.
  float sereenangle = 0;
  engine::Ref<engine::GameObject> ZhongDian;
  /// How far from the edge the arrow sits: its width.
  float length = 0;

  /// Where the arrow goes for an end point at screen position `p`.
  struct Placement {
    bool shown = false;
    float rotation = 0;  ///< degrees about z
    engine::Vec2 position;
  };
  static Placement Place(engine::Vec2 p, float width, float height, float length);

  /// One check now: reads the end point and places or hides the arrow.
  void Check();

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  UIArrowClearance clearance_;
};

}  // namespace game
