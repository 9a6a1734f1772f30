// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

/// PaoWuXian "parabola": flies its object along a parabolic arc (a quadratic Bezier curve) from
/// `starPos` to `enPos` in 3 s, over a control point 5 units above the middle; stops within 0.5 of
/// the end.
class PaoWuXian : public engine::Component {
 public:
  static constexpr float kFlightSeconds = 3;
  static constexpr float kArcHeight = 5;
  static constexpr float kArrivedWithin = 0.5f;

  engine::Vec3 starPos{0, 0, 0};
  engine::Vec3 enPos{0, 0, 0};
  /// The arc's control point.
  engine::Vec3 curvePos{0, 0, 0};
  /// Not used.
  engine::Vec3 curvPos{0, 0, 0};
  float startTime = 0;
  float time = 0;
  bool IsMove = true;

  /// The point of the arc at `t` (0 start .. 1 end).
  engine::Vec3 PointAt(float t) const;

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace game
