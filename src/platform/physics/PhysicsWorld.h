// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/ContactLedger.h"
#include "platform/physics/LayerIndex.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/SensorContacts.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Engine;
class GameObject;
class Rigidbody2D;

/// The 2D physics world of the engine (Box2D, no gravity). Each fixed step (0.02 s): transforms
/// that moved are written to their bodies, the world steps, bodies' motion is written back to
/// their transforms, then trigger and collision enter/exit calls are delivered. A collider that
/// is switched off, deactivated or destroyed gets its exits at once, on both sides and also to
/// the components of its now inactive object, so counts kept by either side come back to zero
/// (not while a scene unloads). Queries first bring the world up to date with the transforms.
/// Reached through
/// `Engine::Instance().Service<PhysicsWorld>()` or the Physics2D functions.
class PhysicsWorld : public Subsystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  void FrameBegin(float unscaledDt) override;
  void FixedStep(float dt) override;
  void SceneUnloading() override;
  void SceneStarting() override;
  int Order() const override { return 0; }

  /// Writes moved transforms, changed shapes and layers to the world now.
  void SyncTransforms();
  /// The same for the colliders on `layerMask` only (and their bodies): what a query on those
  /// layers can find.
  void SyncTransforms(unsigned layerMask);
  /// SyncTransforms(layerMask) for moves, layer changes and colliders that came or went, at no
  /// cost while none of those happened since the last call with this mask. Collider and body
  /// fields changed meanwhile are written at the next query or step.
  void SyncMovedTransforms(unsigned layerMask);

  /// Every collider on `layerMask` that overlaps the circle, triggers included, in the order
  /// the colliders were first enabled.
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, unsigned layerMask);
  /// The first of OverlapCircleAll (the collider enabled first), or nullptr; found without
  /// listing and sorting the others.
  Collider2D* OverlapCircle(Vec2 center, float radius, unsigned layerMask);
  /// Every collider on `layerMask` that the ray crosses within `distance`, nearest first (one
  /// hit per collider); a collider that holds the origin is hit at distance 0.
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                       unsigned layerMask);

  const CollisionMatrix& collisionMatrix() const { return matrix_; }
  /// Lets the two layers touch or not; existing contacts between them end at the next step.
  void SetLayerCollision(int a, int b, bool collide);

  /// Number of touching collider pairs (for tests and diagnostics).
  std::size_t contactPairCount() const { return ledger_.size(); }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  class Callbacks;
  struct Delivery {
    Ref<Collider2D> a, b;
    Ref<GameObject> aBody, bBody;
    bool enter = false;
    bool trigger = false;
  };

  void MakeWorld();
  // Called by the components.
  void AddCollider(Collider2D& c);
  /// Ends the collider's contacts; with `deliverExits` their exit calls run at once.
  void RemoveCollider(Collider2D& c, bool deliverExits);
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  b2Body* EnsureBody(Rigidbody2D& rb);

  Rigidbody2D* FindBodyFor(const Collider2D& c) const;
  void Attach(Collider2D& c, Rigidbody2D* rb);
  void Detach(Collider2D& c);
  void BuildFixtures(Collider2D& c);
  void DropFixtures(Collider2D& c);
  void ApplyMoves(float dt);
  void RestoreVelocities();
  Affine2 ToBodyFrame(const Collider2D& c) const;
  void UpdateMass(Rigidbody2D& rb);
  void SyncBody(Rigidbody2D& rb);
  void SyncCollider(Collider2D& c);
  static bool InSync(const Collider2D& c);
  void SetContactMask(Collider2D& c);
  /// Syncs the layers of the mask and lists their fixtures whose bounds meet the circle's box.
  const std::vector<b2Fixture*>& CircleCandidates(Vec2 center, float radius, unsigned layerMask);
  void Refilter(b2Fixture* f);
  /// Box2D moved the fixtures of the body's colliders: the layer index follows.
  void Reindex(Rigidbody2D& rb);
  void RememberLinear(Collider2D& c);
  void WriteBack();
  void DeliverChanged();
  Delivery MakeDelivery(std::uint32_t a, std::uint32_t b, bool enter, bool trigger);
  void Deliver(const Delivery& d);
  Collider2D* ById(std::uint32_t id) const;
  template <class T>
  static void SwapRemove(std::vector<T*>& list, T* item);

  std::unique_ptr<Callbacks> callbacks_;
  std::unique_ptr<b2World> world_;
  CollisionMatrix matrix_;
  ContactLedger ledger_;
  SensorContacts sensors_;              // the contacts of triggers, kept beside Box2D's
  LayerIndex index_;                    // the fixtures by layer, for the queries
  std::vector<Collider2D*> colliders_;  // in the world, in entry order of their slots
  std::vector<Rigidbody2D*> bodies_;    // with a Box2D body
  std::vector<Collider2D*> byId_;       // by collider id; nullptr once out of the world
  std::vector<unsigned> contactMasks_;  // by collider id, read by the contact filter
  std::vector<Collider2D::Shape> scratch_;
  std::vector<b2Fixture*> queryScratch_;  // reused by the circle queries: no allocation per query
  std::vector<std::uint32_t> idScratch_;
  // The receivers' components as a delivery found them, one list a depth: a callback may
  // deliver again (switching a collider off ends its contacts there and then).
  std::vector<std::vector<Ref<Component>>> receiverScratch_;
  std::size_t deliveryDepth_ = 0;
  std::uint32_t nextId_ = 1;
  bool attachDirty_ = false;
  std::vector<Ref<GameObject>> attachRoots_;
  // Colliders by the layer of their object, rebuilt when colliders come or go or layers change.
  std::array<std::vector<Collider2D*>, 32> byLayer_;
  bool byLayerDirty_ = true;
  std::uint64_t byLayerChanges_ = 0;
  void SortByLayer();
  void SyncAttachments();  // where bodies came or went since the last sync
  // The moves on a mask's layers (GameObject::MovesOn) at the last SyncMovedTransforms.
  std::vector<std::pair<unsigned, std::uint64_t>> movedStamps_;
  // Colliders coming and going, by the layer they are on (off the layers: on every mask).
  std::array<std::uint64_t, 32> collidersByLayer_{};
  std::uint64_t collidersElsewhere_ = 0;
  void CountColliderChange(const Collider2D& c);
  bool syncing_ = false;
  bool stepping_ = false;
  bool unloading_ = false;  // a scene is going: no calls into its objects
};

}  // namespace engine
