// SPDX-License-Identifier: MIT
#include "platform/physics/SensorContacts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/Box2DAccess.h"

namespace engine {
namespace {

// Far wider than the rounding of the shapes' distance at these sizes and places, so a pair
// decided by its bounding circles is decided as Box2D's distance routine would decide it; the
// pairs within this of touching go to that routine.
constexpr float kSureMargin = 1e-3f;

// Kept off every slack, beyond the rounding of the distances it is worked out from.
constexpr float kSlackSafety = 2e-4f;

// Which way the distance of two shapes plainly points: 1 apart, -1 touching, 0 too close to
// tell, left to Box2D's own routine. `slack` is how much the distance may change before the
// answer could.
int Plainly(float distance, float radii, float& slack) {
  if (distance > radii + kSureMargin) {
    slack = distance - radii - kSureMargin;
    return 1;
  }
  if (distance < radii - kSureMargin) {
    slack = radii - kSureMargin - distance;
    return -1;
  }
  slack = 0;
  return 0;
}

}  // namespace

// The distance from a point to a polygon's core, worked out as Box2D's polygon-and-circle
// collision does (the edge of greatest separation, then its vertex regions); negative inside.
static float PointToPolygon(b2Vec2 point, const b2Vec2* vertices, const b2Vec2* normals, int n) {
  int edge = 0;
  float separation = -b2_maxFloat;
  for (int i = 0; i < n; ++i) {
    const float s = b2Dot(normals[i], point - vertices[i]);
    if (s > separation) {
      separation = s;
      edge = i;
    }
  }
  if (separation <= 0) return separation;
  const b2Vec2 v1 = vertices[edge];
  const b2Vec2 v2 = vertices[edge + 1 < n ? edge + 1 : 0];
  const b2Vec2 along = v2 - v1;
  const float t =
      b2Clamp(b2Dot(point - v1, along) / b2Max(b2Dot(along, along), b2_epsilon), 0.f, 1.f);
  return b2Distance(point, v1 + t * along);
}

// The greatest separation of polygon q from the edges of polygon p, along p's edge normals (as
// Box2D's polygon collision finds it).
static float MaxSeparation(const b2Vec2* pv, const b2Vec2* pn, int pc, const b2Vec2* qv, int qc) {
  float best = -b2_maxFloat;
  for (int i = 0; i < pc; ++i) {
    float least = b2_maxFloat;
    for (int j = 0; j < qc; ++j) least = std::min(least, b2Dot(pn[i], qv[j] - pv[i]));
    best = std::max(best, least);
  }
  return best;
}

namespace {

// b2Body::ShouldCollide, which Box2D keeps private: one body must be dynamic and no joint may
// keep the two apart.
bool BodiesCollide(const b2Body* a, const b2Body* b) {
  if (a->GetType() != b2_dynamicBody && b->GetType() != b2_dynamicBody) return false;
  for (const b2JointEdge* j = b->GetJointList(); j; j = j->next)
    if (j->other == a && !j->joint->GetCollideConnected()) return false;
  return true;
}

}  // namespace

SensorContacts::SensorContacts(Report report, Passes passes)
    : report_(std::move(report)), passes_(std::move(passes)) {}

void SensorContacts::Step(b2World& world, float dt, int velocityIterations,
                          int positionIterations) {
  // Box2D's step finds the pairs of fixtures made since the last step first; done here, its
  // step has none left to find.
  auto& contacts = const_cast<b2ContactManager&>(world.GetContactManager());
  if (bool& fresh = box2d::NewContactsFlag(world); fresh) {
    contacts.FindNewContacts();
    fresh = false;
  }
  Collide(contacts.m_broadPhase);
  world.Step(dt, velocityIterations, positionIterations);
}

void SensorContacts::Pose(const b2Fixture* f, Posed& p) {
  const b2Transform& xf = f->GetBody()->GetTransform();
  const b2Shape* shape = f->GetShape();
  if (shape->GetType() == b2Shape::e_circle) {
    const auto* c = static_cast<const b2CircleShape*>(shape);
    p.kind = 0;
    p.centre = b2Mul(xf, c->m_p);
    p.radius = c->m_radius;
  } else if (shape->GetType() == b2Shape::e_polygon) {
    const auto* poly = static_cast<const b2PolygonShape*>(shape);
    p.kind = 1;
    p.count = poly->m_count;
    p.radius = poly->m_radius;
    p.centre = b2Mul(xf, poly->m_centroid);
    float reach2 = 0;
    for (int i = 0; i < poly->m_count; ++i) {
      p.vertices[i] = b2Mul(xf, poly->m_vertices[i]);
      p.normals[i] = b2Mul(xf.q, poly->m_normals[i]);
      reach2 = std::max(reach2, b2DistanceSquared(poly->m_vertices[i], poly->m_centroid));
    }
    p.reach = std::sqrt(reach2) + poly->m_radius;
  } else {
    p.kind = 2;
  }
}

// b2TestOverlap's answer, without its cost for shapes plainly apart or plainly touching. A plain
// answer stays while the shapes move less than the slack: the distances it is told by (of two
// centres, of a point to a convex polygon) change no more than the shapes' points move.
bool SensorContacts::Touching(const Contact& c, float& slack) {
  Posed& a = c.infoA->posed;
  Posed& b = c.infoB->posed;
  if (a.step != step_) {
    Pose(c.a, a);
    a.step = step_;
  }
  if (b.step != step_) {
    Pose(c.b, b);
    b.step = step_;
  }
  // A circle and a polygon wholly inside it or wholly apart from it, by the polygon's reach.
  auto circleAndPolygon = [&slack](const Posed& circle, const Posed& poly) {
    const float d = b2Distance(circle.centre, poly.centre);
    if (d + poly.reach < circle.radius - kSureMargin) {
      slack = circle.radius - kSureMargin - d - poly.reach;
      return -1;
    }
    if (d - poly.reach > circle.radius + kSureMargin) {
      slack = d - poly.reach - circle.radius - kSureMargin;
      return 1;
    }
    return Plainly(PointToPolygon(circle.centre, poly.vertices, poly.normals, poly.count),
                   circle.radius + poly.radius, slack);
  };
  slack = 0;
  int plain = 0;
  if (a.kind == 0 && b.kind == 0) {
    plain = Plainly(b2Distance(a.centre, b.centre), a.radius + b.radius, slack);
  } else if (a.kind == 1 && b.kind == 0) {
    plain = circleAndPolygon(b, a);
  } else if (a.kind == 0 && b.kind == 1) {
    plain = circleAndPolygon(a, b);
  } else if (a.kind == 1 && b.kind == 1) {
    // The separating-axis bound over both polygons' edge normals: above the skins apart, below
    // zero the cores overlap (for convex polygons the edge normals are all the axes there are).
    const float separation =
        std::max(MaxSeparation(a.vertices, a.normals, a.count, b.vertices, b.count),
                 MaxSeparation(b.vertices, b.normals, b.count, a.vertices, a.count));
    // Moving either polygon without a turn changes it no more than the move (the caller tests
    // again after any turn).
    if (separation > a.radius + b.radius + kSureMargin) {
      plain = 1;
      slack = separation - a.radius - b.radius - kSureMargin;
    } else if (separation < -kSureMargin) {
      plain = -1;
      slack = -kSureMargin - separation;
    }
  }
  slack = std::max(0.f, slack - kSlackSafety);
  if (plain != 0) return plain < 0;
  slack = 0;
  return b2TestOverlap(c.shapeA, 0, c.shapeB, 0, c.bodyA->GetTransform(), c.bodyB->GetTransform());
}

std::uint32_t SensorContacts::AddTrack(const b2Fixture* f) {
  std::uint32_t at;
  if (!freeTracks_.empty()) {
    at = freeTracks_.back();
    freeTracks_.pop_back();
  } else {
    at = static_cast<std::uint32_t>(tracks_.size());
    tracks_.emplace_back();
    travel_.push_back(0);
    fatMoves_.push_back(0);
    turns_.push_back(0);
  }
  Track& t = tracks_[at];
  t = Track{};
  t.fixture = f;
  t.body = f->GetBody();
  t.proxy = box2d::ProxyOf(f);
  const b2Shape* shape = f->GetShape();
  if (shape->GetType() == b2Shape::e_circle) {
    t.local = static_cast<const b2CircleShape*>(shape)->m_p;
  } else if (shape->GetType() == b2Shape::e_polygon) {
    const auto* poly = static_cast<const b2PolygonShape*>(shape);
    t.local = poly->m_centroid;
    for (int i = 0; i < poly->m_count; ++i)
      t.spread = std::max(t.spread, b2Distance(poly->m_vertices[i], poly->m_centroid));
  }
  travel_[at] = 0;
  fatMoves_[at] = 0;
  turns_[at] = 0;
  return at;
}

void SensorContacts::DropTrack(std::uint32_t track) {
  tracks_[track].fixture = nullptr;
  freeTracks_.push_back(track);
}

void SensorContacts::Follow(const b2BroadPhase& broadPhase) {
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    Track& t = tracks_[i];
    if (!t.fixture) continue;
    const b2Transform& xf = t.body->GetTransform();
    const b2Vec2 centre = b2Mul(xf, t.local);
    const float angle = t.body->GetAngle();
    const b2AABB& fat = broadPhase.GetFatAABB(t.proxy);
    if (!t.placed) {
      t.placed = true;
    } else {
      const float moved = b2Distance(centre, t.centre) + t.spread * std::fabs(angle - t.angle);
      if (moved > 0) travel_[i] += static_cast<double>(moved);
      if (angle != t.angle) ++turns_[i];
      if (!(fat.lowerBound == t.fat.lowerBound) || !(fat.upperBound == t.fat.upperBound))
        ++fatMoves_[i];
    }
    t.centre = centre;
    t.angle = angle;
    t.fat = fat;
  }
}

void SensorContacts::Offer(b2Fixture* a, b2Fixture* b) {
  if (!table_.empty() && table_[Find(a, b)].x) return;
  // Box2D makes a circle-and-polygon contact with the polygon first.
  if (a->GetType() == b2Shape::e_circle && b->GetType() == b2Shape::e_polygon) std::swap(a, b);
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Contact& c = slots_[slot];
  c = Contact{};
  c.a = a;
  c.b = b;
  c.bodyA = a->GetBody();
  c.bodyB = b->GetBody();
  c.shapeA = a->GetShape();
  c.shapeB = b->GetShape();
  c.proxyA = box2d::ProxyOf(a);
  c.proxyB = box2d::ProxyOf(b);
  c.seq = nextSeq_++;
  c.alive = true;
  ++live_;
  Insert(slot);
  auto info = [this](b2Fixture* f) -> FixtureInfo& {
    auto [it, fresh] = byFixture_.try_emplace(f);
    if (fresh) it->second.track = AddTrack(f);
    return it->second;
  };
  FixtureInfo& infoA = info(a);
  c.infoA = &infoA;
  c.atA = static_cast<std::uint32_t>(infoA.contacts.size());
  infoA.contacts.push_back(slot);
  FixtureInfo& infoB = info(b);
  c.infoB = &infoB;
  c.atB = static_cast<std::uint32_t>(infoB.contacts.size());
  infoB.contacts.push_back(slot);
  Entry e;
  e.slot = slot;
  e.trackA = infoA.track;
  e.trackB = infoB.track;
  e.due = -1;  // tested at the next step
  c.orderAt = static_cast<std::uint32_t>(order_.size());
  order_.push_back(e);
}

void SensorContacts::Collide(const b2BroadPhase& broadPhase) {
  ++step_;
  Follow(broadPhase);
  // Newest first, as Box2D walks its contact list.
  for (std::size_t i = order_.size(); i-- > 0;) {
    Entry& e = order_[i];
    if (e.slot == kGone) continue;
    const double travelled = travel_[e.trackA] + travel_[e.trackB];
    const std::uint32_t fatStamp = fatMoves_[e.trackA] + fatMoves_[e.trackB];
    // Whether it touches cannot have changed; and one that touches lies in both fat boxes.
    const bool sure =
        travelled < e.due && (!e.polygons || turns_[e.trackA] + turns_[e.trackB] == e.turnStamp);
    if (sure && (e.touching || fatStamp == e.fatStamp)) continue;
    Contact& c = slots_[e.slot];
    const b2Body* bodyA = c.bodyA;
    const b2Body* bodyB = c.bodyB;
    if (c.flagged) {
      if (!BodiesCollide(bodyB, bodyA) || !passes_(c.a, c.b)) {
        Destroy(e.slot);
        continue;
      }
      c.flagged = false;
    }
    const bool activeA = bodyA->IsAwake() && bodyA->GetType() != b2_staticBody;
    const bool activeB = bodyB->IsAwake() && bodyB->GetType() != b2_staticBody;
    if (!activeA && !activeB) continue;
    bool touching = c.touching;
    if (!sure) {
      float slack = 0;
      touching = Touching(c, slack);
      e.due = slack > 0 ? travelled + static_cast<double>(slack) : -1;
      e.polygons = c.infoA->posed.kind == 1 && c.infoB->posed.kind == 1;
      e.turnStamp = turns_[e.trackA] + turns_[e.trackB];
    }
    // Box2D first ends the contacts whose fat boxes no longer overlap. Shapes that touch lie in
    // their boxes (which hold the fixtures' current bounds here, before the step), so only a
    // pair that does not touch needs that test.
    if (!touching && !broadPhase.TestOverlap(c.proxyA, c.proxyB)) {
      Destroy(e.slot);
      continue;
    }
    e.fatStamp = fatStamp;
    if (touching == c.touching) continue;
    c.touching = e.touching = touching;
    report_(c.a, c.b, touching);
  }
  Compact();
}

void SensorContacts::EndAll(std::vector<std::uint32_t> slots) {
  std::sort(slots.begin(), slots.end(),
            [this](std::uint32_t x, std::uint32_t y) { return slots_[x].seq > slots_[y].seq; });
  for (std::uint32_t slot : slots)
    if (slots_[slot].alive) Destroy(slot);
}

void SensorContacts::FixtureGoing(const b2Fixture* f) {
  auto it = byFixture_.find(f);
  if (it == byFixture_.end()) return;
  EndAll(it->second.contacts);
  byFixture_.erase(f);
}

void SensorContacts::BodyRetyped(const b2Body* body) {
  std::vector<std::uint32_t> slots;
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    if (auto it = byFixture_.find(f); it != byFixture_.end())
      slots.insert(slots.end(), it->second.contacts.begin(), it->second.contacts.end());
  EndAll(std::move(slots));
}

void SensorContacts::Refilter(const b2Fixture* f) {
  if (auto it = byFixture_.find(f); it != byFixture_.end())
    for (std::uint32_t slot : it->second.contacts) {
      slots_[slot].flagged = true;
      order_[slots_[slot].orderAt].due = -1;
    }
}

void SensorContacts::Unlist(const b2Fixture* f, std::uint32_t at) {
  auto it = byFixture_.find(f);
  if (it == byFixture_.end()) return;
  auto& list = it->second.contacts;
  const std::uint32_t moved = list.back();
  list[at] = moved;
  list.pop_back();
  if (at < list.size()) {
    Contact& m = slots_[moved];
    (m.a == f ? m.atA : m.atB) = at;
  }
  if (list.empty()) {
    DropTrack(it->second.track);
    byFixture_.erase(it);
  }
}

void SensorContacts::Clear() {
  slots_.clear();
  free_.clear();
  order_.clear();
  table_.clear();
  byFixture_.clear();
  tracks_.clear();
  travel_.clear();
  fatMoves_.clear();
  turns_.clear();
  freeTracks_.clear();
  live_ = 0;
}

void SensorContacts::Destroy(std::uint32_t slot) {
  Contact& c = slots_[slot];
  if (c.touching) report_(c.a, c.b, false);
  Erase(slot);
  Unlist(c.a, c.atA);
  Unlist(c.b, c.atB);
  order_[c.orderAt].slot = kGone;
  c.alive = false;
  c.touching = false;
  free_.push_back(slot);
  --live_;
}

void SensorContacts::Compact() {
  if (order_.size() < 2 * live_ + 64) return;
  std::erase_if(order_, [](const Entry& e) { return e.slot == kGone; });
  for (std::size_t i = 0; i < order_.size(); ++i)
    slots_[order_[i].slot].orderAt = static_cast<std::uint32_t>(i);
}

// --- the pair table -------------------------------------------------------------------------

std::size_t SensorContacts::Hash(const b2Fixture* x, const b2Fixture* y) {
  auto u = reinterpret_cast<std::uintptr_t>(x), v = reinterpret_cast<std::uintptr_t>(y);
  if (u > v) std::swap(u, v);
  // splitmix64's finaliser over both addresses: every bit of either moves the low bits.
  std::uint64_t h = u ^ (v * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull);
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::size_t>(h ^ (h >> 31));
}

std::size_t SensorContacts::Find(const b2Fixture* x, const b2Fixture* y) const {
  if (x > y) std::swap(x, y);
  const std::size_t mask = table_.size() - 1;
  for (std::size_t i = Hash(x, y) & mask;; i = (i + 1) & mask) {
    const Cell& cell = table_[i];
    if (!cell.x || (cell.x == x && cell.y == y)) return i;
  }
}

void SensorContacts::Insert(std::uint32_t slot) {
  if ((live_ + 1) * 2 > table_.size()) Grow();
  const Contact& c = slots_[slot];
  const b2Fixture* x = std::min(c.a, c.b, std::less<>());
  const b2Fixture* y = std::max(c.a, c.b, std::less<>());
  table_[Find(x, y)] = {x, y, slot};
}

void SensorContacts::Erase(std::uint32_t slot) {
  const Contact& c = slots_[slot];
  const std::size_t mask = table_.size() - 1;
  std::size_t i = Find(c.a, c.b);
  if (!table_[i].x || table_[i].slot != slot) return;
  // Backward-shift deletion keeps every probe run unbroken.
  for (std::size_t j = (i + 1) & mask; table_[j].x; j = (j + 1) & mask) {
    const std::size_t home = Hash(table_[j].x, table_[j].y) & mask;
    const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
    if (between) continue;
    table_[i] = table_[j];
    i = j;
  }
  table_[i] = Cell{};
}

void SensorContacts::Grow() {
  std::size_t size = std::max<std::size_t>(64, table_.size() * 2);
  while (size < (live_ + 1) * 2) size *= 2;
  std::vector<Cell> old = std::move(table_);
  table_.assign(size, Cell{});
  for (const Cell& cell : old)
    if (cell.x) table_[Find(cell.x, cell.y)] = cell;
}

}  // namespace engine
