// SPDX-License-Identifier: MIT
#include "level/player/PaoWuXian.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

// Moves the object once per frame along a curve whose control point is worked out in Start, so
// both end points must be set before Start runs.
void PaoWuXian::Fields(engine::FieldVisitor& f) {
  f("starPos", starPos);
  f("enPos", enPos);
  f("curvPos", curvPos);
  f("IsMove", IsMove);
}

void PaoWuXian::Start() {
  startTime = 0;
  time = kFlightSeconds;
  curvePos = (starPos + enPos) * 0.5f + engine::Vec3{0, kArcHeight, 0};
}

// At t = 0.5 the weights are 0.25, 0.5 and 0.25, so the arc peaks 2.5 units above the middle, half
// of kArcHeight.
engine::Vec3 PaoWuXian::PointAt(float t) const {
  const float u = 1 - t;
  return starPos * (u * u) + curvePos * (2 * t * u) + enPos * (t * t);
}

void PaoWuXian::Update() {
  if (!IsMove) return;
  startTime += engine::Time::deltaTime();
  transform().SetPosition(PointAt(startTime / time));
  if (engine::Vec3::Distance(transform().localPosition(), enPos) < kArrivedWithin ||
      startTime > time)
    IsMove = false;
}

}  // namespace game
