// SPDX-License-Identifier: MIT
#include "platform/physics/CapsuleCollider2D.h"

#include <algorithm>

#include "platform/physics/ShapeMath.h"

namespace engine {

// Reads and writes the capsule's direction and turns its size into primitives in the body's frame:
// two end circles with a box between them, or one circle when the ends meet. Read takes a name or
// the number 0 or 1 and leaves v alone when it fails, while Write gives the name.
bool FieldCodec<CapsuleDirection2D>::Read(const Json& j, CapsuleDirection2D& v, FieldContext&) {
  if (j.is_string()) {
    auto s = j.get<std::string>();
    if (s == "Vertical")
      v = CapsuleDirection2D::Vertical;
    else if (s == "Horizontal")
      v = CapsuleDirection2D::Horizontal;
    else
      return false;
    return true;
  }
  if (!j.is_number_integer()) return false;
  int n = j.get<int>();
  if (n != 0 && n != 1) return false;
  v = static_cast<CapsuleDirection2D>(n);
  return true;
}

Json FieldCodec<CapsuleDirection2D>::Write(const CapsuleDirection2D& v, FieldContext&) {
  return v == CapsuleDirection2D::Vertical ? "Vertical" : "Horizontal";
}

void CapsuleCollider2D::Fields(FieldVisitor& f) {
  Collider2D::Fields(f);
  f("size", size);
  f("direction", direction);
}

void CapsuleCollider2D::BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const {
  auto ax = shape_math::AxesOf(toBody);
  Vec2 center = toBody.Apply(offset);
  float width = std::fabs(size.x) * ax.su, height = std::fabs(size.y) * ax.sv;
  bool vertical = direction == CapsuleDirection2D::Vertical;
  float radius = (vertical ? width : height) / 2;
  // An unscaled vertical 0.5 by 1 capsule has radius 0.25 and reach 0.5 - 0.25 = 0.25. A width
  // above the height would make the reach negative, so it is raised to 0 and one circle remains.
  float reach = std::max(0.f, (vertical ? height : width) / 2 - radius);  // centre to an end circle
  if (reach < 1e-4f) {
    out.push_back(shape_math::Circle(center, radius));
    return;
  }
  Vec2 axis = vertical ? ax.v : ax.u;
  out.push_back(shape_math::Circle(center + axis * reach, radius));
  out.push_back(shape_math::Circle(center - axis * reach, radius));
  // The box's x axis runs across a vertical capsule and along a horizontal one.
  Vec2 boxX = vertical ? Vec2{axis.y, -axis.x} : axis;
  // The box stops at the circles' centres, as the circles supply the ends.
  Vec2 half = vertical ? Vec2{radius, reach} : Vec2{reach, radius};
  out.push_back(shape_math::Box(center, half, boxX));
}

}  // namespace engine
