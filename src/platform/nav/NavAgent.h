// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class dtPathCorridor;

namespace engine {

class NavMesh;
class NavSystem;
class Rigidbody2D;

/// Walks its object along the shortest path on the active navigation mesh (NavSystem) to a
/// destination and stops `stoppingDistance` short of it. A destination off the mesh, or cut off
/// from the agent, is replaced by the nearest point the agent can reach. The agent never leaves
/// the mesh: moves of its object that would take it off (pushes, the joystick) are cut back.
/// With a non-static Rigidbody2D on the same object it moves by the body's velocity, so solid
/// colliders still stop it, and it owns that velocity while enabled (zero while it stands);
/// otherwise it moves the transform. It moves in the fixed step, after the physics step.
class NavAgent : public Component {
 public:
  NavAgent();
  ~NavAgent() override;

  /// Top speed, units per second; 0 stands still (default 3.5).
  float maxSpeed = 3.5f;
  /// Stops this far from the destination, units (default 0).
  float stoppingDistance = 0;
  /// Keeps the path but does not move (default false).
  bool isStopped = false;

  /// Fired once per destination, when the agent comes within `stoppingDistance` of it.
  Event<> OnDestinationReached;

  /// Plans the way to `target` at once; false when no mesh is active or the agent is off it (the
  /// destination is kept and planned when a mesh comes). Setting the same destination again while
  /// the agent is still on its way changes nothing.
  bool SetDestination(Vec2 target);
  /// Forgets the destination; the agent stands.
  void ResetPath();
  /// Puts the agent on the mesh at the point nearest to `p` and plans again to its destination;
  /// false (and nothing moves) when there is no mesh within 3 units.
  bool Warp(Vec2 p);

  /// The destination as set.
  Vec2 destination() const { return destination_; }
  /// Where the path ends: the destination, or the nearest point of the mesh the agent can reach.
  Vec2 pathEnd() const { return target_; }
  /// A path is planned and not yet walked to its end.
  bool hasPath() const { return hasPath_ && !reached_; }
  /// On its way (not yet within its stopping distance) with a speed above zero and not stopped.
  bool isMoving() const;
  /// Velocity of the last step, units per second.
  Vec2 velocity() const { return velocity_; }
  /// Length of the path still ahead, units (0 without a path).
  float remainingDistance() const { return hasPath_ ? remaining_ : 0; }
  /// Same as maxSpeed.
  float speed() const { return maxSpeed; }
  void SetSpeed(float s) { maxSpeed = s; }

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSystem;
  /// One fixed step; true when the agent has just arrived.
  bool Advance(float dt);
  bool EnsureMesh();
  void Bind(const std::shared_ptr<NavMesh>& mesh);
  bool Relocate(Vec2 p);
  bool Plan();
  void Reconcile();
  float Corners(std::vector<Vec2>& out);
  void Place(Vec2 p);
  void Halt();
  Rigidbody2D* MoverBody() const;
  Vec2 Position() const;

  NavSystem* system_ = nullptr;
  std::shared_ptr<NavMesh> mesh_;
  std::unique_ptr<dtPathCorridor> corridor_;
  bool onMesh_ = false;
  Vec2 lastPos_;
  bool hasDestination_ = false;
  Vec2 destination_;
  Vec2 target_;
  bool hasPath_ = false;
  bool reached_ = false;
  std::uint64_t destinationSerial_ = 0;
  float remaining_ = 0;
  Vec2 velocity_;
};

}  // namespace engine
