// SPDX-License-Identifier: MIT
#include "platform/physics/Physics2D.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Forwards static physics calls to the running engine's PhysicsWorld, which is looked up on every
// call, so no reference to it is kept between calls.
PhysicsWorld& World() { return Engine::Instance().Service<PhysicsWorld>(); }

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius,
                                                     unsigned layerMask) {
  return World().OverlapCircleAll(center, radius, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, unsigned layerMask) {
  return World().OverlapCircle(center, radius, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                unsigned layerMask) {
  return World().RaycastAll(origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask) {
  auto hits = World().RaycastAll(origin, direction, distance, layerMask);
  // The list is ordered nearest first, so its front is the answer; the whole list is still built
  // for this one hit.
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The world stores which layers touch, hence the negation: ignoring 3 and 5 passes false for
  // that pair.
  World().SetLayerCollision(a, b, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  // A layer outside 0..31 counts as touching everything, so asking about layer 40 gives false.
  return !World().collisionMatrix().Collides(a, b);
}

void Physics2D::SyncTransforms() { World().SyncTransforms(); }

void Physics2D::SyncTransforms(unsigned layerMask) { World().SyncTransforms(layerMask); }

void Physics2D::SyncMovedTransforms(unsigned layerMask) { World().SyncMovedTransforms(layerMask); }

}  // namespace engine
