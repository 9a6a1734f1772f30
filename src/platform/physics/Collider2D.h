// SPDX-License-Identifier: MIT
#pragma once

#include <box2d/b2_collision.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/LayerMask.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsWorld;

/// Base of the 2D colliders. A collider joins the Rigidbody2D of its object or of the nearest
/// ancestor that has an enabled one; with none it becomes a static body of its own. Its shape
/// follows the object's transform (position, rotation, lossy scale) and its layer follows the
/// object's layer. Switching it off (or deactivating or destroying its object) ends its contacts
/// with exit calls at once. Shape fields may be changed at any time; the world picks changes up
/// before the next step or query.
class Collider2D : public Component {
 public:
  /// One primitive of a collider, in its body's frame (units).
  struct Shape {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vec2 center;
    Vec2 halfSize;     // Box
    float angle = 0;   // Box, radians
    float radius = 0;  // Circle
  };

  ~Collider2D() override;

  /// Offset of the shape's centre from the object's origin, in local units (default 0, 0).
  Vec2 offset{0, 0};
  /// A trigger reports enter/exit and lets everything pass; a solid collider blocks (default
  /// false).
  bool isTrigger = false;
  /// The layers this collider makes contacts with, on top of the layer collision matrix: a pair
  /// touches only when each side's mask holds the other's layer (default: every layer). A
  /// narrower mask ends the contacts it leaves out (with exit calls) at the next step; contacts
  /// it lets in again begin at the next step. Queries ignore it.
  LayerMask contactMask{~0u};

  /// The body this collider is part of now, or nullptr when it is static (or not in the world).
  Rigidbody2D* attachedRigidbody() const;
  /// Whether the collider is in the physics world (enabled, object active).
  bool inWorld() const { return inWorld_; }

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  /// The primitives of this collider, given the matrix from its object to its body's frame.
  virtual void BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const = 0;

 protected:
  /// The shape fields of the subclass, to notice changes (unused slots stay 0).
  virtual std::array<float, 5> ShapeParams() const = 0;

 private:
  friend class PhysicsWorld;
  friend class LayerIndex;
  std::uint32_t id_ = 0;
  bool inWorld_ = false;
  bool attached_ = false;
  bool removing_ = false;
  Ref<Rigidbody2D> body_;      // the Rigidbody2D joined; kept after it goes, for the exits
  b2Body* ownBody_ = nullptr;  // the static body made when there is no Rigidbody2D
  std::vector<b2Fixture*> fixtures_;
  std::vector<Shape> builtShapes_;
  std::array<float, 5> builtParams_{};
  bool builtTrigger_ = false;
  int builtLayer_ = -1;
  unsigned builtMask_ = ~0u;
  std::array<float, 4> builtLinear_{};  // a static collider's turn and scale when built
  std::uint64_t syncedVersion_ = ~0ull;
  std::uintptr_t ancestry_ = 0;
  std::size_t slot_ = 0;                    // index in the world's list
  std::vector<std::int32_t> indexProxies_;  // in the layer index, one per fixture
  std::vector<b2AABB> indexBounds_;         // the (loosened) bounds they were put there with
  int indexLayer_ = -1;
};

}  // namespace engine
