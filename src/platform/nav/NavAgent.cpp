// SPDX-License-Identifier: MIT
#include "platform/nav/NavAgent.h"

#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Walks an object over a navigation mesh. SetDestination plans a polygon path with Detour and
// keeps it in the corridor; each Advance then follows the path's corners by at most maxSpeed * dt.
// Before either, EnsureMesh takes up the system's active mesh and Reconcile feeds in movement made
// outside the corridor, measured from `lastPos_`. The step goes out as a velocity when the object
// has a moving body, else as a new position. World x and y are Detour's x and z, with its height
// held at 0.
constexpr int kMaxCorridorPolys = 512;
constexpr int kMaxCorners = 16;
constexpr float kSnapRadius = 3;    // how far off the mesh an agent is still put back on it
constexpr float kWarpDistance = 1;  // a longer jump of the object is a teleport, not a push
constexpr float kArriveEpsilon = 0.01f;
constexpr float kMoveEpsilon = 1e-4f;

void To3(Vec2 p, float out[3]) {
  out[0] = p.x;
  out[1] = 0;
  out[2] = p.y;
}

Vec2 To2(const float* p) { return {p[0], p[2]}; }

}  // namespace

NavAgent::NavAgent() : corridor_(std::make_unique<dtPathCorridor>()) {
  corridor_->init(kMaxCorridorPolys);
}

NavAgent::~NavAgent() {
  if (system_) system_->RemoveAgent(*this);
}

void NavAgent::Fields(FieldVisitor& f) {
  f("maxSpeed", maxSpeed);
  f("stoppingDistance", stoppingDistance);
  f("isStopped", isStopped);
}

void NavAgent::OnEnable() {
  system_ = &Engine::Instance().Service<NavSystem>();
  system_->AddAgent(*this);
  mesh_.reset();  // put it on the mesh afresh: it may have been moved while off
  onMesh_ = false;
}

// The body is stopped before the agent leaves the system, or it would keep the last velocity with
// no Advance left to change it.
void NavAgent::OnDisable() {
  Halt();
  if (system_) system_->RemoveAgent(*this);
}

bool NavAgent::isMoving() const {
  return hasPath_ && !reached_ && onMesh_ && maxSpeed > 0 && !isStopped &&
         remaining_ > stoppingDistance + kArriveEpsilon && isActiveAndEnabled();
}

bool NavAgent::SetDestination(Vec2 target) {
  if (!std::isfinite(target.x) || !std::isfinite(target.y)) return false;
  // Repeating the current destination keeps the path and the serial, so a caller may ask again
  // every frame without replanning.
  if (hasDestination_ && hasPath_ && !reached_ && Vec2::Distance(target, destination_) < 1e-4f)
    return true;
  destination_ = target;
  target_ = target;
  hasDestination_ = true;
  hasPath_ = false;
  reached_ = false;
  ++destinationSerial_;
  // On failure the destination stays set, so Relocate can plan for it once the agent gets onto a
  // mesh.
  if (!EnsureMesh()) return false;
  Reconcile();
  // EnsureMesh or Reconcile may already have planned through Relocate.
  if (!hasPath_) Plan();
  return hasPath_;
}

void NavAgent::ResetPath() {
  hasDestination_ = false;
  hasPath_ = false;
  reached_ = false;
  remaining_ = 0;
  ++destinationSerial_;
  Halt();
}

bool NavAgent::Warp(Vec2 p) {
  EnsureMesh();
  // Tested first because a failed Relocate takes the agent off the mesh and drops its path; a
  // refused warp should leave both alone.
  if (!mesh_ || !mesh_->NearestPoly(p, kSnapRadius, nullptr)) return false;
  return Relocate(p);
}

bool NavAgent::EnsureMesh() {
  if (!system_) return false;
  if (const auto& active = system_->activeMesh(); active != mesh_) Bind(active);
  if (mesh_ && !onMesh_) Relocate(Position());
  return mesh_ && onMesh_;
}

void NavAgent::Bind(const std::shared_ptr<NavMesh>& mesh) {
  mesh_ = mesh;
  onMesh_ = false;
  hasPath_ = false;
  if (mesh_) Relocate(Position());
}

// Resets the corridor to the single polygon nearest to `p`, which discards the old path, so an
// unreached destination is planned again from the new place.
bool NavAgent::Relocate(Vec2 p) {
  Vec2 q;
  dtPolyRef ref = mesh_->NearestPoly(p, kSnapRadius, &q);
  if (!ref) {
    onMesh_ = false;
    hasPath_ = false;
    return false;
  }
  float pos[3];
  To3(q, pos);
  corridor_->reset(ref, pos);
  onMesh_ = true;
  hasPath_ = false;
  if (Vec2::Distance(Position(), q) > kMoveEpsilon) Place(q);
  lastPos_ = q;
  if (hasDestination_ && !reached_) Plan();
  return true;
}

bool NavAgent::Plan() {
  if (!onMesh_ || !hasDestination_) return false;
  const NavMesh& m = *mesh_;
  Rect b = m.bounds();
  // Wide enough to cover the whole mesh from any destination. For a 20 by 10 mesh and a
  // destination 50 from its centre, reach is 40 + 50 = 90, while the farthest corner is at most
  // about 61 away.
  float reach = std::max(b.width, b.height) * 2 + Vec2::Distance(destination_, b.Center());
  Vec2 end;
  dtPolyRef endRef = m.NearestPoly(destination_, reach, &end);
  hasPath_ = false;
  if (!endRef) return false;
  float start[3], goal[3];
  To3(To2(corridor_->getPos()), start);
  To3(end, goal);
  // As large as the corridor's own buffer, so setCorridor can take whatever findPath returns.
  dtPolyRef path[kMaxCorridorPolys];
  int n = 0;
  dtStatus st = m.query()->findPath(corridor_->getFirstPoly(), endRef, start, goal, m.filter(),
                                    path, &n, kMaxCorridorPolys);
  if (dtStatusFailed(st) || n == 0) return false;
  if (path[n - 1] != endRef) {
    // Cut off: head for the nearest point of the part that can be reached.
    float nearest[3];
    m.query()->closestPointOnPoly(path[n - 1], goal, nearest, nullptr);
    To3(To2(nearest), goal);
  }
  corridor_->setCorridor(goal, path, n);
  // `target_` is the end that can be reached; `destination_` keeps the point asked for, so a later
  // plan on another mesh starts from the real wish.
  target_ = To2(goal);
  hasPath_ = true;
  reached_ = false;
  std::vector<Vec2> corners;
  remaining_ = Corners(corners);
  return true;
}

// Sorts outside movement by length: up to 0.0001 is ignored, a push of 0.3 slides the corridor
// along and keeps the path, and a jump of 2 relocates and replans. A body's own walking also
// enters the corridor here.
void NavAgent::Reconcile() {
  Vec2 p = Position();
  float moved = Vec2::Distance(p, lastPos_);
  if (moved <= kMoveEpsilon) return;
  if (moved > kWarpDistance) {
    Relocate(p);
    return;
  }
  float np[3];
  To3(p, np);
  corridor_->movePosition(np, mesh_->query(), mesh_->filter());
  Vec2 c = To2(corridor_->getPos());
  // The corridor stays on the mesh, so an object pushed over the edge is put back where the
  // corridor stopped.
  if (Vec2::Distance(c, p) > kMoveEpsilon) Place(c);
  lastPos_ = c;
}

// Returns the length left along the path: from (0, 0) by corners (3, 0) and (3, 4) it is 3 + 4 =
// 7. No corners gives 0, which Advance takes as arrival.
float NavAgent::Corners(std::vector<Vec2>& out) {
  float verts[3 * kMaxCorners];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  int n = corridor_->findCorners(verts, flags, polys, kMaxCorners, mesh_->query(), mesh_->filter());
  out.clear();
  Vec2 prev = To2(corridor_->getPos());
  float length = 0;
  for (int i = 0; i < n; ++i) {
    Vec2 c = To2(&verts[3 * i]);
    length += Vec2::Distance(prev, c);
    out.push_back(c);
    prev = c;
  }
  // More corners lie beyond those looked at: the rest is at least the straight line.
  if (n > 0 && !(flags[n - 1] & DT_STRAIGHTPATH_END)) length += Vec2::Distance(prev, target_);
  return length;
}

// Returns true only on the call that arrives; after that `reached_` makes it halt and return
// false.
bool NavAgent::Advance(float dt) {
  if (!EnsureMesh()) {
    Halt();
    return false;
  }
  Reconcile();
  if (!onMesh_ || !hasPath_ || reached_) {
    Halt();
    return false;
  }
  std::vector<Vec2> corners;
  remaining_ = Corners(corners);
  if (remaining_ <= stoppingDistance + kArriveEpsilon) {
    reached_ = true;
    Halt();
    return true;
  }
  if (maxSpeed <= 0 || isStopped || dt <= 0) {
    Halt();
    return false;
  }
  // Walk `step` along the corners, never past the stopping point.
  float step = std::min(maxSpeed * dt, remaining_ - stoppingDistance);
  Vec2 from = lastPos_, to = from;
  float left = step;
  // With a step of 2 from (0, 0) and corners (1.5, 0) and (1.5, 3), the first leg uses 1.5 and the
  // remaining 0.5 ends at (1.5, 0.5).
  for (Vec2 c : corners) {
    float d = Vec2::Distance(to, c);
    if (d >= left) {
      if (d > 1e-6f) to = to + (c - to) * (left / d);
      left = 0;
      break;
    }
    to = c;
    left -= d;
  }
  // Only the velocity is set here. `lastPos_` stays put, so the next Reconcile sees how far the
  // body really got, walls included.
  if (Rigidbody2D* rb = MoverBody()) {
    velocity_ = (to - from) / dt;
    rb->SetVelocity(velocity_);
  } else {
    float np[3];
    To3(to, np);
    corridor_->movePosition(np, mesh_->query(), mesh_->filter());
    Vec2 c = To2(corridor_->getPos());
    Place(c);
    // Uses the point the corridor allowed, not the one aimed for.
    velocity_ = (c - from) / dt;
    lastPos_ = c;
  }
  remaining_ = std::max(0.f, remaining_ - step);
  return false;
}

void NavAgent::Place(Vec2 p) {
  if (auto* rb = gameObject()->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) {
    rb->SetPosition(p);
    return;
  }
  Transform& t = transform();
  t.SetPosition({p.x, p.y, t.position().z});
}

// Runs on every Advance that takes no step, so it also clears a velocity that other code gave the
// body.
void NavAgent::Halt() {
  velocity_ = {};
  if (Rigidbody2D* rb = MoverBody()) rb->SetVelocity({0, 0});
}

// A static body does not move by velocity, so it counts as none and Advance places the object
// itself.
Rigidbody2D* NavAgent::MoverBody() const {
  auto* rb = gameObject()->GetComponent<Rigidbody2D>();
  return rb && rb->isActiveAndEnabled() && rb->bodyType != RigidbodyType2D::Static ? rb : nullptr;
}

Vec2 NavAgent::Position() const { return transform().position(); }

}  // namespace engine
