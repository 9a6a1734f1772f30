// SPDX-License-Identifier: MIT
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/ShapeMath.h"

namespace engine {

// Stores the box's size after the base fields and turns it into one primitive in the body's frame.
void BoxCollider2D::Fields(FieldVisitor& f) {
  Collider2D::Fields(f);
  f("size", size);
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const {
  auto ax = shape_math::AxesOf(toBody);
  // Box primitives take half extents, and fabs keeps them positive: a size.x of -2 with su 3 gives
  // 3.
  Vec2 half{std::fabs(size.x) * ax.su / 2, std::fabs(size.y) * ax.sv / 2};
  out.push_back(shape_math::Box(toBody.Apply(offset), half, ax.u));
}

}  // namespace engine
