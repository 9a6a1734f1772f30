// SPDX-License-Identifier: MIT
#pragma once

#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

/// Queries and settings of the engine's PhysicsWorld, callable from anywhere while an Engine
/// exists. Queries see every collider in the world with its current transform, triggers included.
class Physics2D {
 public:
  static constexpr unsigned kAllLayers = ~0u;
  /// Every layer but "Ignore Raycast" (2).
  static constexpr unsigned kDefaultRaycastLayers = ~(1u << 2);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// Colliders on `layerMask` that overlap the circle (centre and radius in world units).
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                   unsigned layerMask = kDefaultRaycastLayers);
  /// The first of OverlapCircleAll, or nullptr.
  static Collider2D* OverlapCircle(Vec2 center, float radius,
                                   unsigned layerMask = kDefaultRaycastLayers);
  /// Colliders on `layerMask` crossed by the ray within `distance`, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                              float distance = kInfinity,
                                              unsigned layerMask = kDefaultRaycastLayers);
  /// The nearest of RaycastAll, or an empty hit.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              unsigned layerMask = kDefaultRaycastLayers);

  /// Layers a and b stop (or start again) touching: no collisions, no trigger calls.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  /// Writes moved transforms to the world now (queries do this themselves).
  static void SyncTransforms();
  /// The same for the colliders on `layerMask`: what a query on those layers would write.
  static void SyncTransforms(unsigned layerMask);
  /// The moves, layer changes and colliders that came or went among those on `layerMask`, as a
  /// query on those layers would write them; free while none happened. Changed collider and
  /// body fields are written at the next query or step.
  static void SyncMovedTransforms(unsigned layerMask);
};

}  // namespace engine
