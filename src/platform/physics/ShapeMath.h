// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

#include "platform/physics/Collider2D.h"

namespace engine::shape_math {

/// The axes of a 2D matrix: unit directions and the scale along each.
struct Axes {
  Vec2 u, v;
  float su, sv;
};

inline Axes AxesOf(const Affine2& m) {
  Vec2 c1{m.a, m.b}, c2{m.c, m.d};
  Axes ax{c1.Normalized(), c2.Normalized(), c1.Length(), c2.Length()};
  if (ax.su < 1e-6f) ax.u = {1, 0};
  if (ax.sv < 1e-6f) ax.v = {-ax.u.y, ax.u.x};
  return ax;
}

inline Collider2D::Shape Circle(Vec2 center, float radius) {
  Collider2D::Shape s;
  s.kind = Collider2D::Shape::Kind::Circle;
  s.center = center;
  s.radius = radius;
  return s;
}

/// A box whose local x axis points along `axisU`.
inline Collider2D::Shape Box(Vec2 center, Vec2 half, Vec2 axisU) {
  Collider2D::Shape s;
  s.kind = Collider2D::Shape::Kind::Box;
  s.center = center;
  s.halfSize = half;
  s.angle = std::atan2(axisU.y, axisU.x);
  return s;
}

}  // namespace engine::shape_math
