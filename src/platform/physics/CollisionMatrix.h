// SPDX-License-Identifier: MIT
#pragma once

#include <array>

namespace engine {

/// Which pairs of layers touch (collide or trigger). Every pair does by default; the matrix is
/// symmetric. Owned by the PhysicsWorld; change it through Physics2D::IgnoreLayerCollision.
class CollisionMatrix {
 public:
  CollisionMatrix() { rows_.fill(~0u); }

  /// Layers outside 0..31 always touch.
  bool Collides(int a, int b) const {
    if (!Valid(a) || !Valid(b)) return true;
    return (rows_[static_cast<std::size_t>(a)] & (1u << b)) != 0;
  }
  /// False when a layer is outside 0..31.
  bool Set(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return false;
    auto& ra = rows_[static_cast<std::size_t>(a)];
    auto& rb = rows_[static_cast<std::size_t>(b)];
    if (collide) {
      ra |= 1u << b;
      rb |= 1u << a;
    } else {
      ra &= ~(1u << b);
      rb &= ~(1u << a);
    }
    return true;
  }
  /// The layers that touch `layer`, as a mask.
  unsigned Row(int layer) const {
    return Valid(layer) ? rows_[static_cast<std::size_t>(layer)] : ~0u;
  }

 private:
  static bool Valid(int layer) { return layer >= 0 && layer < 32; }
  std::array<unsigned, 32> rows_;
};

}  // namespace engine
