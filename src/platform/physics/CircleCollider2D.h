// SPDX-License-Identifier: MIT
#pragma once

#include "platform/physics/Collider2D.h"

namespace engine {

/// A circle; its radius is scaled by the larger of the object's lossy scale axes.
class CircleCollider2D : public Collider2D {
 public:
  /// Local units (default 0.5).
  float radius = 0.5f;

  void Fields(FieldVisitor& f) override;
  void BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const override;

 protected:
  std::array<float, 5> ShapeParams() const override { return {offset.x, offset.y, radius, 0, 0}; }
};

}  // namespace engine
