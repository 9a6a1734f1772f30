// SPDX-License-Identifier: MIT
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

// Lets a component's velocity and position be used whether or not it has a Box2D body. Enabling
// and disabling hand the component to the physics world; the accessors go to the body when there
// is one, else to the stored velocity or the transform. The body type loads from text or number
// and is written as text.
bool FieldCodec<RigidbodyType2D>::Read(const Json& j, RigidbodyType2D& v, FieldContext&) {
  if (j.is_string()) {
    auto s = j.get<std::string>();
    if (s == "Dynamic")
      v = RigidbodyType2D::Dynamic;
    else if (s == "Kinematic")
      v = RigidbodyType2D::Kinematic;
    else if (s == "Static")
      v = RigidbodyType2D::Static;
    else
      return false;
    return true;
  }
  // Only whole numbers from 0 to 2 name a type: 3 or 1.5 returns false and leaves `v` unchanged.
  if (!j.is_number_integer()) return false;
  int n = j.get<int>();
  if (n < 0 || n > 2) return false;
  v = static_cast<RigidbodyType2D>(n);
  return true;
}

Json FieldCodec<RigidbodyType2D>::Write(const RigidbodyType2D& v, FieldContext&) {
  switch (v) {
    case RigidbodyType2D::Dynamic:
      return "Dynamic";
    case RigidbodyType2D::Kinematic:
      return "Kinematic";
    case RigidbodyType2D::Static:
      return "Static";
  }
  return "Dynamic";
}

Rigidbody2D::~Rigidbody2D() {
  if (body_ && Engine::Exists())
    if (auto* w = Engine::Instance().FindService<PhysicsWorld>()) w->RemoveBody(*this);
}

void Rigidbody2D::Fields(FieldVisitor& f) {
  f("bodyType", bodyType);
  f("gravityScale", gravityScale);
  f("freezeRotation", freezeRotation);
  f("drag", drag);
  f("mass", mass);
}

void Rigidbody2D::OnEnable() { Engine::Instance().Service<PhysicsWorld>().AddBody(*this); }

void Rigidbody2D::OnDisable() {
  if (auto* w = Engine::Instance().FindService<PhysicsWorld>()) w->RemoveBody(*this);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return pendingVelocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  // Stored even without a body, so velocity() has a value to return then.
  pendingVelocity_ = v;
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

Vec2 Rigidbody2D::position() const {
  if (!body_) return transform().position();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vec2 p) {
  Transform& t = transform();
  t.SetPosition({p.x, p.y, t.position().z});
  // Drops a pending MovePosition target, which would otherwise outlast the teleport.
  hasMoveTarget_ = false;
  if (body_) {
    body_->SetTransform(b2Vec2(p.x, p.y), body_->GetAngle());
    // Read after the transform write, so the recorded version covers a move the body already has.
    syncedVersion_ = t.version();
  }
}

void Rigidbody2D::MovePosition(Vec2 p) {
  // Only records the target; a later call replaces it.
  hasMoveTarget_ = true;
  moveTarget_ = p;
}

}  // namespace engine
