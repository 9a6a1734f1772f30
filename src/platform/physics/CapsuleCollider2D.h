// SPDX-License-Identifier: MIT
#pragma once

#include "platform/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

/// Templates name the direction ("Vertical", "Horizontal") or give its number.
template <>
struct FieldCodec<CapsuleDirection2D> {
  static bool Read(const Json& j, CapsuleDirection2D& v, FieldContext& ctx);
  static Json Write(const CapsuleDirection2D& v, FieldContext& ctx);
};

/// A capsule: a rectangle with round ends, made of two circles and a box. With a size whose long
/// side is not the direction's it becomes a circle.
class CapsuleCollider2D : public Collider2D {
 public:
  /// Full width and height in local units, the round ends included (default 0.5, 1).
  Vec2 size{0.5f, 1};
  /// The long axis (default Vertical).
  CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

  void Fields(FieldVisitor& f) override;
  void BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const override;

 protected:
  std::array<float, 5> ShapeParams() const override {
    return {offset.x, offset.y, size.x, size.y, static_cast<float>(direction)};
  }
};

}  // namespace engine
