// SPDX-License-Identifier: MIT
#include "platform/physics/Collider2D.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

// Ties a collider's time in the PhysicsWorld to its being enabled: OnEnable adds it, OnDisable
// takes it out with exit calls, and the destructor takes out one that is still there without
// making calls.
Collider2D::~Collider2D() {
  // Normally OnDisable has taken it out already.
  if (inWorld_ && Engine::Exists())
    if (auto* w = Engine::Instance().FindService<PhysicsWorld>()) w->RemoveCollider(*this, false);
}

// body_ stays set while a collider waits to change bodies, so attached_ decides whether it counts.
Rigidbody2D* Collider2D::attachedRigidbody() const { return attached_ ? body_.get() : nullptr; }

void Collider2D::Fields(FieldVisitor& f) {
  f("offset", offset);
  f("isTrigger", isTrigger);
  f("contactMask", contactMask);
}

void Collider2D::OnEnable() { Engine::Instance().Service<PhysicsWorld>().AddCollider(*this); }

void Collider2D::OnDisable() {
  if (auto* w = Engine::Instance().FindService<PhysicsWorld>()) w->RemoveCollider(*this, true);
}

}  // namespace engine
