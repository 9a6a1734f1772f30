// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Math.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

/// Dynamic bodies move by velocity and are pushed by contacts; kinematic ones move by velocity
/// only; static ones never move by themselves. Box2D reports contacts only when one of the two
/// bodies is dynamic, so every mover should be dynamic.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

/// Templates name the type ("Dynamic", "Kinematic", "Static") or give its number.
template <>
struct FieldCodec<RigidbodyType2D> {
  static bool Read(const Json& j, RigidbodyType2D& v, FieldContext& ctx);
  static Json Write(const RigidbodyType2D& v, FieldContext& ctx);
};

/// A 2D rigid body: the colliders of its object and of its descendants (down to the next
/// Rigidbody2D) form one body. Moving the transform moves the body (picked up before each step);
/// after each step the body's motion is written to the transform. Defaults suit the top-down
/// movers of the game: dynamic, no gravity, fixed rotation.
class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  /// Multiplies the world gravity, which is zero (default 0).
  float gravityScale = 0;
  /// No turning from contacts (default true).
  bool freezeRotation = true;
  /// Linear damping, 1/s (default 0).
  float drag = 0;
  /// Mass of a dynamic body, kg (default 1).
  float mass = 1;

  /// Linear velocity, units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  /// World position of the body (its object's position).
  Vec2 position() const;
  /// Teleports body and object.
  void SetPosition(Vec2 p);
  /// Moves the body to `p` during the next step, through contacts (walls hold); the velocity is
  /// kept as it was.
  void MovePosition(Vec2 p);
  /// The colliders joined to this body now.
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  std::uint64_t syncedVersion_ = ~0ull;
  Vec2 pendingVelocity_;
  bool hasMoveTarget_ = false;
  Vec2 moveTarget_;
  Vec2 savedVelocity_;
  RigidbodyType2D builtType_ = RigidbodyType2D::Dynamic;
  float builtGravity_ = 0, builtDrag_ = 0, builtMass_ = 1;
  bool builtFreeze_ = true;
  std::size_t slot_ = 0;
};

}  // namespace engine
