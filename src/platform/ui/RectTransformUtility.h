// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

/// An axis-aligned box.
struct Bounds {
  Vec3 min, max;
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
};

/// Conversions between screen points and UI rectangles. UI world coordinates are screen pixels
/// (origin bottom left) for every screen canvas, so the camera argument is accepted for
/// familiarity and ignored; for a world object's screen point use Camera::WorldToScreenPoint.
class RectTransformUtility {
 public:
  /// The screen point in the rectangle's own space (origin at its pivot); false without a rect.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screen,
                                                 const Camera* cam, Vec2& local);
  /// The screen point as a UI world position on the rectangle's plane.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screen,
                                                 const Camera* cam, Vec3& world);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screen,
                                           const Camera* cam = nullptr);
  /// A UI world position (camera null) or, with a camera, a world position through it.
  static Vec2 WorldToScreenPoint(const Camera* cam, Vec3 world);
  /// The box around `child`'s rectangle in `root`'s own space.
  static Bounds CalculateRelativeRectTransformBounds(const RectTransform* root,
                                                     const RectTransform* child);
};

}  // namespace engine
