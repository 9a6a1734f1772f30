// SPDX-License-Identifier: MIT
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>

#include "platform/physics/ShapeMath.h"

namespace engine {

// Stores the radius after the base fields and builds one circle in the body's frame.
void CircleCollider2D::Fields(FieldVisitor& f) {
  Collider2D::Fields(f);
  f("radius", radius);
}

void CircleCollider2D::BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const {
  auto ax = shape_math::AxesOf(toBody);
  // Box2D has no ellipse, so uneven scale takes its larger axis: radius 0.5 at 2 by 1 gives 1.
  out.push_back(
      shape_math::Circle(toBody.Apply(offset), std::fabs(radius) * std::max(ax.su, ax.sv)));
}

}  // namespace engine
