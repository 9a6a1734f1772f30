// SPDX-License-Identifier: MIT
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Box2DAccess.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {

// An absolute tolerance for positions, sizes, matrix entries and the sines and cosines of angles.
// Differences up to this size count as no change, so rounding between a transform and its body
// does not cause another write.
constexpr float kPoseEpsilon = 1e-5f;
constexpr float kMinExtent = 0.005f;  // Box2D refuses degenerate boxes and circles
// Caps the length of a ray so that its end point and bounding box stay finite: a distance of
// infinity becomes 100000.
constexpr float kMaxRay = 1e5f;

using box2d::PackTag;
using box2d::TagId;
using box2d::TagLayer;

bool Near(float a, float b) { return std::fabs(a - b) <= kPoseEpsilon; }

bool SameShape(const Collider2D::Shape& x, const Collider2D::Shape& y) {
  return x.kind == y.kind && Near(x.center.x, y.center.x) && Near(x.center.y, y.center.y) &&
         Near(x.halfSize.x, y.halfSize.x) && Near(x.halfSize.y, y.halfSize.y) &&
         Near(x.angle, y.angle) && Near(x.radius, y.radius);
}

// Compares by index, so the same shapes in another order count as changed and get their fixtures
// rebuilt.
bool SameShapes(const std::vector<Collider2D::Shape>& a, const std::vector<Collider2D::Shape>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!SameShape(a[i], b[i])) return false;
  return true;
}

// Compares directions instead of numbers, because Box2D's angle keeps growing over whole turns:
// 350 and -10 degrees are the same angle here, though their values differ by 360.
bool SameAngle(float a, float b) {
  return Near(std::cos(a), std::cos(b)) && Near(std::sin(a), std::sin(b));
}

// Changes whenever the object or one of its ancestors is re-parented.
std::uintptr_t AncestryOf(const GameObject* go) {
  // Multiplying before mixing in each pointer makes the order of the chain count as well as its
  // members. The value is only compared with the one stored at attach time; it is never turned
  // back into an object.
  std::uintptr_t h = 0;
  for (const GameObject* g = go; g; g = g->parent())
    h = h * 1000003u ^ reinterpret_cast<std::uintptr_t>(g);
  return h;
}

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}

// The range check comes first because shifting by a negative number or by 32 and more is
// undefined. A layer outside 0 to 31 is therefore on no mask, not even ~0u.
bool OnMask(unsigned mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1u << layer)); }

// Whether the circle overlaps the shape, as b2TestOverlap decides it (the shapes' skins counted),
// worked out directly for circles and polygons: the general distance routine costs several times
// as much, and a crowd's reach tests make thousands of these a frame.
bool CircleTouches(b2Vec2 centre, float radius, const b2Shape* shape, const b2Transform& xf) {
  constexpr float kTouch = 10.0f * b2_epsilon;
  if (shape->GetType() == b2Shape::e_circle) {
    const auto* c = static_cast<const b2CircleShape*>(shape);
    // Two circles touch when their centres are closer than the sum of the radii: with 1 and 0.5
    // that is just over 1.5. Comparing squares saves the square root.
    const float reach = radius + c->m_radius + kTouch;
    return b2DistanceSquared(centre, b2Mul(xf, c->m_p)) < reach * reach;
  }
  if (shape->GetType() != b2Shape::e_polygon) {
    // The other shape kinds take the general routine. A new b2CircleShape has its centre at its
    // own origin, so the transform alone places it.
    b2CircleShape circle;
    circle.m_radius = radius;
    return b2TestOverlap(&circle, 0, shape, 0, b2Transform(centre, b2Rot(0)), xf);
  }
  // The nearest point of the polygon's core to the centre, in the polygon's frame.
  const auto* poly = static_cast<const b2PolygonShape*>(shape);
  const b2Vec2 local = b2MulT(xf, centre);
  const float reach = radius + poly->m_radius + kTouch;
  const int n = poly->m_count;
  int edge = 0;
  float separation = -b2_maxFloat;
  for (int i = 0; i < n; ++i) {
    const float s = b2Dot(poly->m_normals[i], local - poly->m_vertices[i]);
    // A gap wider than the reach along a single face normal already separates the circle from the
    // convex polygon, which settles most distant shapes without looking at the remaining faces.
    if (s > reach) return false;
    if (s > separation) {
      separation = s;
      edge = i;
    }
  }
  if (separation <= 0) return true;  // the centre is inside
  const b2Vec2 v1 = poly->m_vertices[edge];
  const b2Vec2 v2 = poly->m_vertices[edge + 1 < n ? edge + 1 : 0];
  const b2Vec2 along = v2 - v1;
  // Projects the centre onto the edge and clamps to its ends, so beyond an end the corner is
  // measured. The lower bound on the divisor avoids dividing by zero for an edge without length.
  const float t =
      b2Clamp(b2Dot(local - v1, along) / b2Max(b2Dot(along, along), b2_epsilon), 0.f, 1.f);
  // Faces alone are not enough near a corner. For a box with half sizes 1 and a circle of radius
  // 1.2 at (2, 2), each separation is at most 1 and passes, but the corner (1, 1) is about 1.41
  // away, beyond the reach of about 1.21, so the result is false.
  return b2DistanceSquared(local, v1 + t * along) < reach * reach;
}

}  // namespace

// Box2D calls these during the step (and when fixtures go); they only record.
class PhysicsWorld::Callbacks : public b2ContactListener, public b2ContactFilter {
 public:
  explicit Callbacks(PhysicsWorld& w) : w_(w) {}
  // Three conditions must agree: the layer matrix, a's mask for b's layer and b's mask for a's
  // layer. Layers come from the fixture tags and masks from the table by id, so both must be
  // current before a pair is filtered again.
  bool Passes(b2Fixture* a, b2Fixture* b) const {
    const int la = TagLayer(a), lb = TagLayer(b);
    return w_.matrix_.Collides(la, lb) && OnMask(w_.contactMasks_[TagId(a)], lb) &&
           OnMask(w_.contactMasks_[TagId(b)], la);
  }
  // Called only for new pairs: the engine keeps the contacts of triggers itself.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const bool passes = Passes(a, b);
    if (!a->IsSensor() && !b->IsSensor()) return passes;
    // An accepted pair with a trigger goes to sensors_, and the refusal below keeps Box2D from
    // making a contact of its own for it.
    if (passes) w_.sensors_.Offer(a, b);
    return false;
  }
  // Begin and end are recorded per pair of colliders, not per pair of fixtures, so a collider with
  // several shapes can begin more than once with the same partner. Component callbacks wait for
  // DeliverChanged, because the Box2D world is locked during the step.
  void BeginContact(b2Contact* c) override {
    b2Fixture* a = c->GetFixtureA();
    b2Fixture* b = c->GetFixtureB();
    w_.ledger_.Begin(TagId(a), TagId(b), a->IsSensor() || b->IsSensor());
  }
  void EndContact(b2Contact* c) override {
    w_.ledger_.End(TagId(c->GetFixtureA()), TagId(c->GetFixtureB()));
  }

 private:
  PhysicsWorld& w_;
};

// Trigger contacts go into the same ledger as solid ones, marked as triggers, so DeliverChanged
// handles both alike. callbacks_ is declared before the other members and therefore exists when
// MakeWorld hands its pointer to the new world.
PhysicsWorld::PhysicsWorld(Engine&)
    : callbacks_(std::make_unique<Callbacks>(*this)),
      sensors_(
          [this](b2Fixture* a, b2Fixture* b, bool begin) {
            if (begin)
              ledger_.Begin(TagId(a), TagId(b), true);
            else
              ledger_.End(TagId(a), TagId(b));
          },
          [this](b2Fixture* a, b2Fixture* b) { return callbacks_->Passes(a, b); }) {
  MakeWorld();
}

void PhysicsWorld::MakeWorld() {
  // The old world loses its listener and sensors_ is emptied before the world is replaced, so its
  // teardown reports nothing and no fixture pointers from it are carried into the new one.
  if (world_) world_->SetContactListener(nullptr);
  sensors_.Clear();
  world_ = std::make_unique<b2World>(b2Vec2(0, 0));
  // A sleeping body would not notice a static collider (a body-less mover) entering it.
  world_->SetAllowSleeping(false);
  // Nothing solid here moves far in a step (walkers a tenth of a unit, bullets are triggers), so
  // the sub-stepping that keeps fast bodies from passing through walls buys nothing; in a
  // crowd pressed against static colliders it costs more than everything else together.
  world_->SetContinuousPhysics(false);
  world_->SetContactListener(callbacks_.get());
  world_->SetContactFilter(callbacks_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Normally every object is gone by now; anything left must not touch the freed world.
  for (auto* c : colliders_) {
    // Only the pointers are dropped here; the fixtures and bodies themselves are freed together
    // with the world below.
    c->fixtures_.clear();
    c->ownBody_ = nullptr;
    c->attached_ = false;
    c->inWorld_ = false;
  }
  for (auto* rb : bodies_) {
    rb->body_ = nullptr;
    rb->colliders_.clear();
  }
  world_->SetContactListener(nullptr);
  sensors_.Clear();
  world_.reset();
}

// ---------------------------------------------------------------------------------------------
// Membership.

template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T* item) {
  // Removes in constant time by moving the last item into the gap, so [A, B, C] without A becomes
  // [C, B]. Order is not kept, which is why queries sort by id. An item whose stored slot does not
  // hold it is left alone.
  std::size_t slot = item->slot_;
  if (slot >= list.size() || list[slot] != item) return;
  list[slot] = list.back();
  list[slot]->slot_ = slot;
  list.pop_back();
}

void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c.inWorld_) return;
  // Id 0 means the collider has never been in the world. An id is kept when the collider leaves
  // and returns, so it holds its place in the order of query results.
  if (c.id_ == 0) c.id_ = nextId_++;
  c.inWorld_ = true;
  c.slot_ = colliders_.size();
  colliders_.push_back(&c);
  if (byId_.size() <= c.id_) byId_.resize(c.id_ + 1, nullptr);
  byId_[c.id_] = &c;
  byLayerDirty_ = true;
  CountColliderChange(c);
  if (const int layer = c.gameObject()->layer(); layer >= 0 && layer < 32)
    c.gameObject()->AddColliderLayers(1u << layer);
  Attach(c, FindBodyFor(c));
}

void PhysicsWorld::RemoveCollider(Collider2D& c, bool deliverExits) {
  if (!c.inWorld_ || c.removing_) return;
  // Guards against entering again for the same collider while its fixtures and ledger entries are
  // being taken apart.
  c.removing_ = true;
  if (c.attached_) Detach(c);
  std::vector<Delivery> exits;
  for (auto key : ledger_.PairsOf(c.id_)) {
    // Only a pair whose enter call was delivered gets an exit; one that began but was not yet
    // reported disappears silently. The deliveries are made now because MakeDelivery needs both
    // the byId_ entry and body_, which are cleared further down.
    if (auto* p = ledger_.Find(key); p && p->reported)
      exits.push_back(MakeDelivery(p->a, p->b, false, p->trigger));
    ledger_.Erase(key);
  }
  SwapRemove(colliders_, &c);
  byId_[c.id_] = nullptr;
  byLayerDirty_ = true;
  CountColliderChange(c);
  c.body_.reset();
  c.inWorld_ = false;
  c.removing_ = false;
  if (!deliverExits || unloading_) return;
  // Runs last, when the collider is fully out of the world, since a callback may switch this or
  // other colliders on or off. Each delivery holds references and not ledger entries, so such
  // changes do not disturb the loop.
  for (const auto& d : exits) Deliver(d);
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  // The body exists at once, but colliders move over to it only at the next sync, through
  // attachRoots_.
  EnsureBody(rb);
  // Colliders of its object and below may now belong to this body.
  attachRoots_.emplace_back(rb.gameObject());
  attachDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  // Its colliders lose their fixtures but keep their contacts on record: they join another
  // body (or become static) at the next sync, and only contacts that really end then report.
  auto cols = std::move(rb.colliders_);
  rb.colliders_.clear();
  for (auto* c : cols) {
    // Fixtures go before the body, because DestroyBody frees whatever is still on it and would
    // leave dangling pointers in the colliders, the layer index and sensors_.
    DropFixtures(*c);
    c->attached_ = false;
    attachRoots_.emplace_back(c->gameObject());
  }
  b2Vec2 v = rb.body_->GetLinearVelocity();
  // Kept so that EnsureBody can start the next body at this velocity: switching a body off and on
  // again does not stop it.
  rb.pendingVelocity_ = {v.x, v.y};
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  SwapRemove(bodies_, &rb);
  attachDirty_ = true;
}

// Does nothing if the body exists, so both AddBody and Attach may call it in either order.
b2Body* PhysicsWorld::EnsureBody(Rigidbody2D& rb) {
  if (rb.body_) return rb.body_;
  Transform& t = rb.transform();
  Vec3 p = t.position();
  b2BodyDef def;
  def.type = ToBox2D(rb.bodyType);
  def.position.Set(p.x, p.y);
  def.angle = t.eulerAngles().z * kDeg2Rad;
  def.fixedRotation = rb.freezeRotation;
  def.gravityScale = rb.gravityScale;
  def.linearDamping = rb.drag;
  def.linearVelocity.Set(rb.pendingVelocity_.x, rb.pendingVelocity_.y);
  def.allowSleep = false;
  rb.body_ = world_->CreateBody(&def);
  // The built values record what Box2D was given. SyncBody compares against them and calls a
  // setter only for a field that differs.
  rb.builtType_ = rb.bodyType;
  rb.builtFreeze_ = rb.freezeRotation;
  rb.builtGravity_ = rb.gravityScale;
  rb.builtDrag_ = rb.drag;
  rb.builtMass_ = rb.mass;
  rb.syncedVersion_ = t.version();
  rb.slot_ = bodies_.size();
  bodies_.push_back(&rb);
  UpdateMass(rb);
  return rb.body_;
}

// The nearest active body wins, starting with the collider's own object. A disabled one is passed
// over, so the collider may belong to a body further up; nullptr means it stands alone as static.
Rigidbody2D* PhysicsWorld::FindBodyFor(const Collider2D& c) const {
  for (GameObject* g = c.gameObject(); g; g = g->parent())
    if (auto* rb = g->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void PhysicsWorld::Attach(Collider2D& c, Rigidbody2D* rb) {
  c.body_ = rb;
  if (rb) {
    EnsureBody(*rb);
    rb->colliders_.push_back(&c);
  } else {
    // Without a Rigidbody2D the collider gets a static body that takes only its position. Turn and
    // scale go into the shapes through ToBodyFrame, so this body's angle stays 0.
    b2BodyDef def;
    def.type = b2_staticBody;
    Vec3 p = c.transform().position();
    def.position.Set(p.x, p.y);
    c.ownBody_ = world_->CreateBody(&def);
  }
  c.attached_ = true;
  c.ancestry_ = AncestryOf(c.gameObject());
  c.syncedVersion_ = c.transform().version();
  // Comes last, since it reads ownBody_ or body_ to find where the fixtures belong.
  BuildFixtures(c);
}

void PhysicsWorld::Detach(Collider2D& c) {
  // Must come before the static body is destroyed, as that would free the fixtures while the index
  // and sensors_ still refer to them.
  DropFixtures(c);
  if (c.ownBody_) {
    world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  }
  if (Rigidbody2D* rb = c.body_.get()) {
    auto& list = rb->colliders_;
    auto it = std::find(list.begin(), list.end(), &c);
    if (it != list.end()) {
      list.erase(it);
      // The lost fixtures no longer count towards the centre of mass and the inertia, so both are
      // worked out again.
      UpdateMass(*rb);
    }
  }
  c.attached_ = false;
}

// ---------------------------------------------------------------------------------------------
// Fixtures.

Affine2 PhysicsWorld::ToBodyFrame(const Collider2D& c) const {
  const b2Body* body = c.ownBody_;
  if (!body && c.body_) body = c.body_->body_;
  Affine2 world = c.transform().LocalToWorld();
  if (!body) return world;
  const b2Transform& xf = body->GetTransform();
  // The body's turn and position as a matrix; its inverse takes world space into the body's frame.
  // With a body at (4, 3) turned by 90 degrees, a collider at (5, 3) lands at (0, -1).
  Affine2 frame{xf.q.c, xf.q.s, -xf.q.s, xf.q.c, xf.p.x, xf.p.y};
  return frame.Inverse() * world;
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
  b2Body* body = c.ownBody_;
  if (!body && c.body_) body = c.body_->body_;
  if (!body) return;
  c.builtShapes_.clear();
  c.BuildShapes(ToBodyFrame(c), c.builtShapes_);
  int layer = c.gameObject()->layer();
  for (const auto& s : c.builtShapes_) {
    b2FixtureDef fd;
    fd.isSensor = c.isTrigger;
    // Triggers add no mass. Solid shapes share one density, so they weigh by area until UpdateMass
    // scales the total to the mass that was asked for.
    fd.density = c.isTrigger ? 0.f : 1.f;
    fd.friction = 0;  // bodies slide along walls
    fd.restitution = 0;
    // Carries the id and layer, so filters and queries can read them from the fixture without
    // touching the collider. A change of layer must rewrite it, as SyncCollider does.
    fd.userData.pointer = PackTag(c.id_, layer);
    b2CircleShape circle;
    b2PolygonShape box;
    if (s.kind == Collider2D::Shape::Kind::Circle) {
      circle.m_p.Set(s.center.x, s.center.y);
      circle.m_radius = std::max(s.radius, kMinExtent);
      fd.shape = &circle;
    } else {
      box.SetAsBox(std::max(s.halfSize.x, kMinExtent), std::max(s.halfSize.y, kMinExtent),
                   b2Vec2(s.center.x, s.center.y), s.angle);
      fd.shape = &box;
    }
    // CreateFixture copies the shape, so the local circle and box may go out of scope afterwards.
    c.fixtures_.push_back(body->CreateFixture(&fd));
  }
  c.builtParams_ = c.ShapeParams();
  c.builtTrigger_ = c.isTrigger;
  c.builtLayer_ = layer;
  index_.Add(c);
  SetContactMask(c);
  RememberLinear(c);
  if (Rigidbody2D* rb = c.body_.get(); rb && !c.ownBody_) UpdateMass(*rb);
}

void PhysicsWorld::DropFixtures(Collider2D& c) {
  // The index and sensors_ let go of each fixture before it is destroyed; after DestroyFixture the
  // pointer is invalid.
  index_.Remove(c);
  for (b2Fixture* f : c.fixtures_) {
    sensors_.FixtureGoing(f);
    f->GetBody()->DestroyFixture(f);
  }
  c.fixtures_.clear();
  c.builtShapes_.clear();
}

void PhysicsWorld::UpdateMass(Rigidbody2D& rb) {
  if (!rb.body_ || rb.body_->GetType() != b2_dynamicBody) return;
  // Starts from the mass, centre and inertia that the fixtures' densities give, so that repeated
  // calls do not scale an already scaled value.
  rb.body_->ResetMassData();
  b2MassData md;
  rb.body_->GetMassData(&md);
  float want = rb.mass > 0 ? rb.mass : 1.f;
  // Inertia grows in proportion to mass: if the shapes give mass 2 and inertia 1 and the wanted
  // mass is 6, inertia becomes 3. Without any mass from the shapes the factor is 1, which avoids
  // dividing by zero.
  md.I *= md.mass > 0 ? want / md.mass : 1.f;
  md.mass = want;
  rb.body_->SetMassData(&md);
}

// ---------------------------------------------------------------------------------------------
// Transforms to bodies and back.

void PhysicsWorld::SyncTransforms() {
  // A call made during a sync or a step returns at once: bodies must not be changed while either
  // is under way.
  if (syncing_ || stepping_) return;
  syncing_ = true;
  // The order matters: attachments first, so each collider is on the right body, then bodies, then
  // colliders, whose shapes are computed in the frame of a body that must already be in place.
  SyncAttachments();
  for (auto* rb : bodies_) SyncBody(*rb);
  for (std::size_t i = 0; i < colliders_.size(); ++i)
    if (!InSync(*colliders_[i])) SyncCollider(*colliders_[i]);
  syncing_ = false;
}

void PhysicsWorld::SyncTransforms(unsigned layerMask) {
  if (syncing_ || stepping_) return;
  syncing_ = true;
  SyncAttachments();
  if (byLayerDirty_ || byLayerChanges_ != GameObject::LayerChanges()) SortByLayer();
  for (int layer = 0; layer < 32; ++layer) {
    if (!OnMask(layerMask, layer)) continue;
    for (Collider2D* c : byLayer_[static_cast<std::size_t>(layer)]) {
      // Colliders sharing a body bring it here repeatedly, but after the first time its version
      // and fields match and the call returns early.
      if (Rigidbody2D* rb = c->body_.get(); rb && rb->body_) SyncBody(*rb);
      // Queries come many times a frame and most colliders have not changed since the last.
      if (!InSync(*c)) SyncCollider(*c);
    }
  }
  syncing_ = false;
}

void PhysicsWorld::SyncMovedTransforms(unsigned layerMask) {
  if (syncing_ || stepping_) return;
  // Sums of counters that only grow: equal only while none of them moved.
  auto changes = [this, layerMask] {
    std::uint64_t colliders = collidersElsewhere_;
    for (int layer = 0; layer < 32; ++layer)
      if (layerMask & (1u << layer))
        colliders += collidersByLayer_[static_cast<std::size_t>(layer)];
    return GameObject::MovesOn(layerMask) + colliders + GameObject::LayerChanges();
  };
  auto it = std::find_if(movedStamps_.begin(), movedStamps_.end(),
                         [layerMask](const auto& s) { return s.first == layerMask; });
  // Adding or removing a body moves none of the counters, so attachDirty_ has to be checked as
  // well. Each distinct mask has its own stamp.
  if (it != movedStamps_.end() && it->second == changes() && !attachDirty_) return;
  SyncTransforms(layerMask);
  // Read after the sync, whose own attaching counts as part of what it did.
  const std::uint64_t after = changes();
  if (it != movedStamps_.end())
    it->second = after;
  else
    movedStamps_.emplace_back(layerMask, after);
}

// Counts upwards both when a collider comes and when it goes, so one leaving and another arriving
// cannot cancel out and look like no change.
void PhysicsWorld::CountColliderChange(const Collider2D& c) {
  const int layer = c.gameObject()->layer();
  if (layer >= 0 && layer < 32)
    ++collidersByLayer_[static_cast<std::size_t>(layer)];
  else
    ++collidersElsewhere_;
}

void PhysicsWorld::SortByLayer() {
  for (auto& list : byLayer_) list.clear();
  for (Collider2D* c : colliders_) {
    const int layer = c->gameObject()->layer();
    if (layer >= 0 && layer < 32) {
      byLayer_[static_cast<std::size_t>(layer)].push_back(c);
      c->gameObject()->AddColliderLayers(1u << layer);
    }
    // One that left a layer must not be found there by its fixtures' old tag.
    if (layer != c->builtLayer_) SyncCollider(*c);
  }
  byLayerDirty_ = false;
  byLayerChanges_ = GameObject::LayerChanges();
}

void PhysicsWorld::SyncAttachments() {
  if (attachDirty_) {
    attachDirty_ = false;
    // The list is taken and the flag cleared before any work, so roots queued while attaching are
    // kept for the next sync.
    auto roots = std::move(attachRoots_);
    attachRoots_.clear();
    std::vector<Collider2D*> affected;
    for (auto& root : roots)
      if (GameObject* r = root.get())
        for (Collider2D* c : r->GetComponentsInChildren<Collider2D>(true))
          if (c->inWorld_ && std::find(affected.begin(), affected.end(), c) == affected.end())
            affected.push_back(c);
    for (Collider2D* cp : affected) {
      Collider2D& c = *cp;
      Rigidbody2D* want = FindBodyFor(c);
      // Already on the right body, as when a new body appears above a nearer one. Its fixtures and
      // contacts are left untouched.
      if (c.attached_ && want == c.body_.get()) continue;
      if (c.attached_) Detach(c);
      Attach(c, want);
    }
  }
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (rb.bodyType != rb.builtType_) {
    // sensors_ is told before the change, and only if the Box2D type really differs.
    if (b->GetType() != ToBox2D(rb.bodyType)) sensors_.BodyRetyped(b);
    b->SetType(ToBox2D(rb.bodyType));
    rb.builtType_ = rb.bodyType;
    // SetType makes Box2D recompute the mass from densities, so the wanted mass has to be applied
    // again.
    UpdateMass(rb);
  }
  if (rb.freezeRotation != rb.builtFreeze_) {
    b->SetFixedRotation(rb.freezeRotation);
    rb.builtFreeze_ = rb.freezeRotation;
  }
  if (rb.gravityScale != rb.builtGravity_) {
    b->SetGravityScale(rb.gravityScale);
    rb.builtGravity_ = rb.gravityScale;
  }
  if (rb.drag != rb.builtDrag_) {
    b->SetLinearDamping(rb.drag);
    rb.builtDrag_ = rb.drag;
  }
  if (rb.mass != rb.builtMass_) {
    rb.builtMass_ = rb.mass;
    UpdateMass(rb);
  }
  Transform& t = rb.transform();
  std::uint64_t v = t.version();
  // An unchanged version means nobody moved the transform since the last sync or WriteBack, which
  // stores the version its own write produced.
  if (v == rb.syncedVersion_) return;
  rb.syncedVersion_ = v;
  Vec3 p = t.position();
  float angle = t.eulerAngles().z * kDeg2Rad;
  const b2Vec2& bp = b->GetPosition();
  if (!Near(bp.x, p.x) || !Near(bp.y, p.y) || !SameAngle(b->GetAngle(), angle)) {
    b->SetTransform(b2Vec2(p.x, p.y), angle);
    Reindex(rb);
  }
}

// Whether SyncCollider would find nothing to do: attached, with the layer, mask, pose and shape
// fields it was built with.
bool PhysicsWorld::InSync(const Collider2D& c) {
  return c.attached_ && c.gameObject()->layer() == c.builtLayer_ &&
         c.contactMask.value == c.builtMask_ && c.isTrigger == c.builtTrigger_ &&
         c.transform().version() == c.syncedVersion_ && c.ShapeParams() == c.builtParams_;
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
  if (!c.attached_) {
    Attach(c, FindBodyFor(c));
    return;
  }
  GameObject* go = c.gameObject();
  if (int layer = go->layer(); layer != c.builtLayer_) {
    if (layer >= 0 && layer < 32) go->AddColliderLayers(1u << layer);
    for (b2Fixture* f : c.fixtures_) {
      // The new tag must be in place before Refilter, because the filter reads the layer from it.
      // The index keeps fixtures by layer, so the collider is taken out and added again below.
      f->GetUserData().pointer = PackTag(c.id_, layer);
      Refilter(f);
    }
    c.builtLayer_ = layer;
    index_.Remove(c);
    index_.Add(c);
  }
  if (c.contactMask.value != c.builtMask_) {
    // Updates the table that Passes reads, and so has to precede the refiltering.
    SetContactMask(c);
    for (b2Fixture* f : c.fixtures_) Refilter(f);
  }
  std::uint64_t v = c.transform().version();
  bool moved = v != c.syncedVersion_;
  if (!moved && c.ShapeParams() == c.builtParams_ && c.isTrigger == c.builtTrigger_) return;
  if (moved) {
    c.syncedVersion_ = v;
    if (std::uintptr_t anc = AncestryOf(go); anc != c.ancestry_) {
      c.ancestry_ = anc;
      // A different chain of parents does not always mean a different body. Only if it does are
      // the fixtures moved over, and Attach then records everything the rest of this method would
      // have updated.
      if (Rigidbody2D* want = FindBodyFor(c); want != c.body_.get()) {
        Detach(c);
        Attach(c, want);
        return;
      }
    }
    if (c.ownBody_) {
      Vec3 p = c.transform().position();
      const b2Vec2& bp = c.ownBody_->GetPosition();
      if (!Near(bp.x, p.x) || !Near(bp.y, p.y)) {
        c.ownBody_->SetTransform(b2Vec2(p.x, p.y), 0);
        index_.Update(c);
      }
    }
  }
  const bool sameParams = c.ShapeParams() == c.builtParams_ && c.isTrigger == c.builtTrigger_;
  if (c.ownBody_ && sameParams) {
    // A static collider's body sits at its object with no turn, so a move alone keeps the shapes.
    const Affine2 m = c.transform().LocalToWorld();
    // With turn and scale unchanged, only the position moved, and the static body has already
    // followed it, so the fixtures stay valid.
    if (Near(m.a, c.builtLinear_[0]) && Near(m.b, c.builtLinear_[1]) &&
        Near(m.c, c.builtLinear_[2]) && Near(m.d, c.builtLinear_[3]))
      return;
  }
  scratch_.clear();
  c.BuildShapes(ToBodyFrame(c), scratch_);
  // A collider that moved along with its Rigidbody2D yields the same shapes in the body's frame,
  // so its fixtures and their contacts survive. A change of trigger state always rebuilds.
  if (c.isTrigger != c.builtTrigger_ || !SameShapes(scratch_, c.builtShapes_)) {
    DropFixtures(c);
    BuildFixtures(c);
  }
  c.builtParams_ = c.ShapeParams();
  RememberLinear(c);
}

void PhysicsWorld::RememberLinear(Collider2D& c) {
  if (!c.ownBody_) return;
  const Affine2 m = c.transform().LocalToWorld();
  c.builtLinear_ = {m.a, m.b, m.c, m.d};
}

void PhysicsWorld::SetContactMask(Collider2D& c) {
  // Slots for ids without a mask yet are filled with all layers allowed; the collider's own slot
  // is written right after.
  if (contactMasks_.size() <= c.id_) contactMasks_.resize(c.id_ + 1, ~0u);
  contactMasks_[c.id_] = c.builtMask_ = c.contactMask.value;
}

void PhysicsWorld::ApplyMoves(float dt) {
  for (auto* rb : bodies_) {
    if (!rb->hasMoveTarget_) continue;
    b2Body* b = rb->body_;
    if (b->GetType() == b2_staticBody) {
      // Velocity does not move a static body, so it is placed directly and its move ends here; the
      // others keep the flag until RestoreVelocities.
      b->SetTransform(b2Vec2(rb->moveTarget_.x, rb->moveTarget_.y), b->GetAngle());
      Reindex(*rb);
      rb->hasMoveTarget_ = false;
      continue;
    }
    b2Vec2 v = b->GetLinearVelocity();
    rb->savedVelocity_ = {v.x, v.y};
    b2Vec2 d = b2Vec2(rb->moveTarget_.x, rb->moveTarget_.y) - b->GetPosition();
    // The velocity that covers the whole way in one step: 0.1 units in 0.02 seconds gives 5 units
    // per second.
    b->SetLinearVelocity((1.f / dt) * d);
  }
}

void PhysicsWorld::RestoreVelocities() {
  for (auto* rb : bodies_) {
    if (!rb->hasMoveTarget_) continue;
    rb->hasMoveTarget_ = false;
    // Puts back the velocity from before the move, so the body does not coast on at the speed used
    // to reach the target.
    rb->body_->SetLinearVelocity(b2Vec2(rb->savedVelocity_.x, rb->savedVelocity_.y));
  }
}

void PhysicsWorld::WriteBack() {
  for (auto* rb : bodies_) {
    b2Body* b = rb->body_;
    // Static bodies are not moved by the step; their poses come from transforms or from
    // ApplyMoves.
    if (b->GetType() == b2_staticBody) continue;
    Transform& t = rb->transform();
    const std::uint64_t before = t.version();
    Vec3 cur = t.position();
    const b2Vec2& p = b->GetPosition();
    // Writes only a real difference, since each write raises the version and makes dependants sync
    // again. Box2D has no depth, so z is kept.
    if (!Near(cur.x, p.x) || !Near(cur.y, p.y)) t.SetPosition({p.x, p.y, cur.z});
    if (!rb->freezeRotation) {
      Vec3 e = t.eulerAngles();
      float deg = b->GetAngle() * kRad2Deg;
      if (!SameAngle(e.z * kDeg2Rad, b->GetAngle())) t.SetEulerAngles({e.x, e.y, deg});
    }
    const std::uint64_t after = t.version();
    rb->syncedVersion_ = after;
    if (after == before) continue;
    // The body's own move leaves its colliders' shapes in its frame as they were: a collider
    // that was in sync before stays so (its version rose by exactly the body's step).
    for (Collider2D* c : rb->colliders_)
      if (c->attached_ && c->syncedVersion_ + (after - before) == c->transform().version())
        c->syncedVersion_ += after - before;
  }
}

// ---------------------------------------------------------------------------------------------
// The step and its calls.

void PhysicsWorld::FrameBegin(float) { unloading_ = false; }

void PhysicsWorld::FixedStep(float dt) {
  unloading_ = false;
  // Must run before stepping_ is set, which would turn it into a no-op. ApplyMoves follows because
  // it measures from the synced positions.
  SyncTransforms();
  ApplyMoves(dt);
  stepping_ = true;
  sensors_.Step(*world_, dt, 8, 3);
  for (auto* rb : bodies_)
    if (rb->body_->GetType() != b2_staticBody) Reindex(*rb);
  stepping_ = false;
  RestoreVelocities();
  WriteBack();
  // Calls go out only when the step is over and transforms are written, so callbacks see final
  // poses and may query, move or remove objects.
  DeliverChanged();
}

// Until the next frame or fixed step begins, RemoveCollider drops its exit calls instead of
// delivering them.
void PhysicsWorld::SceneUnloading() { unloading_ = true; }

// Box2D numbers its proxies and orders its contacts by what came and went before, so a world
// that held the last scene would step the next one a little differently from a fresh one. With
// nothing left in it, each scene starts in a new world and plays the same however it was reached.
void PhysicsWorld::SceneStarting() {
  // Everything must be gone first, since replacing the world frees bodies and fixtures that
  // remaining components would still point to.
  if (colliders_.empty() && bodies_.empty() && ledger_.size() == 0) MakeWorld();
}

void PhysicsWorld::DeliverChanged() {
  // Decided one pair at a time, so a call that switches a collider off settles its other
  // pairs (with exits) before they come up here.
  for (auto key : ledger_.TakeChanged()) {
    auto* p = ledger_.Find(key);
    // An earlier callback in this loop may have removed a collider and erased the pair, with its
    // exit already delivered.
    if (!p) continue;
    bool touching = p->count > 0;
    if (touching == p->reported) {
      // Began and ended between two deliveries: no enter was reported, so the pair is forgotten
      // without a call.
      if (!touching) ledger_.Erase(key);
      continue;
    }
    // The ledger is brought up to date and the delivery copied before any callback runs, because a
    // callback can change the ledger and make p invalid.
    p->reported = touching;
    Delivery d = MakeDelivery(p->a, p->b, touching, p->trigger);
    if (!touching) ledger_.Erase(key);
    Deliver(d);
  }
}

Collider2D* PhysicsWorld::ById(std::uint32_t id) const {
  return id < byId_.size() ? byId_[id] : nullptr;
}

PhysicsWorld::Delivery PhysicsWorld::MakeDelivery(std::uint32_t a, std::uint32_t b, bool enter,
                                                  bool trigger) {
  Delivery d;
  Collider2D* ca = ById(a);
  Collider2D* cb = ById(b);
  d.a = ca;
  d.b = cb;
  if (ca && ca->body_) d.aBody = ca->body_->gameObject();
  if (cb && cb->body_) d.bBody = cb->body_->gameObject();
  d.enter = enter;
  d.trigger = trigger;
  return d;
}

void PhysicsWorld::Deliver(const Delivery& d) {
  using Hook = void (Component::*)(Collider2D&);
  Hook hook = d.trigger
                  ? (d.enter ? &Component::OnTriggerEnter2D : &Component::OnTriggerExit2D)
                  : (d.enter ? &Component::OnCollisionEnter2D : &Component::OnCollisionExit2D);
  if (receiverScratch_.size() <= deliveryDepth_) receiverScratch_.resize(deliveryDepth_ + 1);
  // Each nested delivery works in its own list, so a callback that causes further exits does not
  // overwrite the list being walked here.
  const std::size_t depth = deliveryDepth_++;
  auto side = [this, hook, depth](const Ref<Collider2D>& self, const Ref<GameObject>& body,
                                  const Ref<Collider2D>& other) {
    Collider2D* s = self.get();
    if (!s || !other) return;
    Ref<GameObject> receivers[2] = {s->gameObject(), nullptr};
    // The object holding the body hears of the contact too, after the collider's own object; when
    // they are the same it is called only once.
    if (body && body.get() != s->gameObject()) receivers[1] = body;
    for (auto& r : receivers) {
      GameObject* go = r.get();
      if (!go) continue;
      // Indexed anew each time: a callback delivering deeper may grow the lists.
      std::vector<Ref<Component>>& comps = receiverScratch_[depth];
      comps.clear();
      // A copy made of references: callbacks may add or destroy components while the loop runs,
      // and destroyed ones then read as null and are skipped.
      for (auto& comp : go->components()) comps.emplace_back(comp.get());
      for (std::size_t i = 0; i < receiverScratch_[depth].size(); ++i) {
        Component* comp = receiverScratch_[depth][i].get();
        Collider2D* o = other.get();
        // A callback has destroyed the other collider, so nothing is left to pass to the remaining
        // receivers.
        if (!o) return;
        if (comp) (comp->*hook)(*o);
      }
    }
  };
  side(d.a, d.aBody, d.b);
  side(d.b, d.bBody, d.a);
  receiverScratch_[depth].clear();
  --deliveryDepth_;
}

// ---------------------------------------------------------------------------------------------
// Queries.

const std::vector<b2Fixture*>& PhysicsWorld::CircleCandidates(Vec2 center, float radius,
                                                              unsigned layerMask) {
  // Syncing comes before the index is read, or colliders would be found at old places. The
  // returned list is shared scratch space and holds only until the next circle query.
  SyncTransforms(layerMask);
  b2AABB box;
  box.lowerBound.Set(center.x - radius, center.y - radius);
  box.upperBound.Set(center.x + radius, center.y + radius);
  queryScratch_.clear();
  index_.Query(layerMask, box, queryScratch_);
  return queryScratch_;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius,
                                                        unsigned layerMask) {
  std::vector<Collider2D*> out;
  // Written as a negation so that NaN is refused along with negative radii; a radius of 0 tests a
  // point.
  if (!(radius >= 0)) return out;
  const b2Vec2 centre(center.x, center.y);
  std::vector<std::uint32_t>& ids = idScratch_;
  ids.clear();
  for (b2Fixture* f : CircleCandidates(center, radius, layerMask)) {
    const std::uint32_t id = TagId(f);
    // A collider of several shapes is tested again only until one of them touches.
    if (!ids.empty() && ids.back() == id) continue;
    if (CircleTouches(centre, radius, f->GetShape(), f->GetBody()->GetTransform()))
      ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  // The check in the loop catches only neighbouring fixtures of one collider, so repeats that were
  // further apart are removed here, after sorting has brought them together.
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  out.reserve(ids.size());
  for (auto id : ids)
    if (Collider2D* c = ById(id)) out.push_back(c);
  return out;
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, unsigned layerMask) {
  if (!(radius >= 0)) return nullptr;
  const b2Vec2 centre(center.x, center.y);
  // Ids grow in the order colliders first came into the world, as OverlapCircleAll lists them.
  std::uint32_t first = 0;
  for (b2Fixture* f : CircleCandidates(center, radius, layerMask)) {
    const std::uint32_t id = TagId(f);
    // The cheap id test spares the geometry: with candidates 7, 3 and 9 where 3 touches, 9 is
    // never measured. Ids start at 1, so 0 can stand for none found.
    if ((first == 0 || id < first) && ById(id) &&
        CircleTouches(centre, radius, f->GetShape(), f->GetBody()->GetTransform()))
      first = id;
  }
  return first ? ById(first) : nullptr;
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   unsigned layerMask) {
  std::vector<RaycastHit2D> out;
  Vec2 dir = direction.Normalized();
  if (dir.SqrLength() == 0 || !(distance >= 0)) return out;
  float len = std::min(distance, kMaxRay);
  SyncTransforms(layerMask);
  Vec2 end = origin + dir * len;
  b2AABB box;
  // The box around the whole ray only narrows the candidates; a diagonal ray has many fixtures in
  // its box that it never crosses.
  box.lowerBound.Set(std::min(origin.x, end.x), std::min(origin.y, end.y));
  box.upperBound.Set(std::max(origin.x, end.x), std::max(origin.y, end.y));
  std::vector<b2Fixture*> found;
  index_.Query(layerMask, box, found);
  std::vector<std::pair<std::uint32_t, RaycastHit2D>> best;
  b2RayCastInput in;
  in.p1.Set(origin.x, origin.y);
  in.p2.Set(end.x, end.y);
  in.maxFraction = 1;
  for (b2Fixture* f : found) {
    RaycastHit2D h;
    b2RayCastOutput res;
    // Tested separately, because Box2D's ray cast reports no hit for a polygon or circle that the
    // ray starts in. The normal points back along the ray.
    if (f->TestPoint(in.p1)) {
      h.point = origin;
      h.normal = -dir;
    } else if (len > 0 && f->RayCast(&res, in, 0)) {
      // The fraction is relative to the capped length: 0.25 on a ray of length 8 is a distance of
      // 2.
      h.distance = res.fraction * len;
      h.point = origin + dir * h.distance;
      h.normal = {res.normal.x, res.normal.y};
    } else {
      continue;
    }
    std::uint32_t id = TagId(f);
    auto it = std::find_if(best.begin(), best.end(), [id](auto& e) { return e.first == id; });
    if (it == best.end())
      best.emplace_back(id, h);
    else if (h.distance < it->second.distance)
      it->second = h;
  }
  // Equal distances, as with several colliders holding the origin, are ordered by id, so the
  // result does not depend on the order of the index.
  std::sort(best.begin(), best.end(), [](const auto& x, const auto& y) {
    return x.second.distance != y.second.distance ? x.second.distance < y.second.distance
                                                  : x.first < y.first;
  });
  for (auto& [id, h] : best) {
    h.collider = ById(id);
    if (!h.collider) continue;
    h.fraction = len > 0 ? h.distance / len : 0;
    out.push_back(h);
  }
  return out;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (!matrix_.Set(a, b, collide)) {
    Log::Warning("physics: no layer pair (" + std::to_string(a) + ", " + std::to_string(b) +
                 ") to " + (collide ? "join" : "separate"));
    return;
  }
  // Fixtures already paired or overlapping were judged by the old matrix, so all of them are
  // marked to be filtered again.
  for (auto* c : colliders_)
    for (b2Fixture* f : c->fixtures_) Refilter(f);
}

void PhysicsWorld::Reindex(Rigidbody2D& rb) {
  for (Collider2D* c : rb.colliders_)
    if (c->attached_) index_.Update(*c);
}

void PhysicsWorld::Refilter(b2Fixture* f) {
  // Trigger pairs live in sensors_ and solid ones in Box2D, so both have to be told to judge the
  // fixture's pairs again.
  sensors_.Refilter(f);
  f->Refilter();
}

}  // namespace engine
