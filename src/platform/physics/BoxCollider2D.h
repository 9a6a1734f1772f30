// SPDX-License-Identifier: MIT
#pragma once

#include "platform/physics/Collider2D.h"

namespace engine {

/// A rectangle centred on the offset, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
 public:
  /// Full width and height in local units (default 1, 1).
  Vec2 size{1, 1};

  void Fields(FieldVisitor& f) override;
  void BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const override;

 protected:
  std::array<float, 5> ShapeParams() const override {
    return {offset.x, offset.y, size.x, size.y, 0};
  }
};

}  // namespace engine
