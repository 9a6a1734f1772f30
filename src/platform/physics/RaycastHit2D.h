// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Math.h"

namespace engine {

class Collider2D;

/// One collider crossed by a ray. The collider pointer is valid until objects are next destroyed
/// (the end of the frame).
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  /// Where the ray enters the collider (the origin when it starts inside).
  Vec2 point;
  /// Surface normal at `point` (against the ray when it starts inside).
  Vec2 normal;
  /// Distance from the origin along the ray, units.
  float distance = 0;
  /// `distance` as a fraction of the ray's length.
  float fraction = 0;

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
