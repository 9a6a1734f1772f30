// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventInterfaces.h"

namespace engine {

class GameObject;
class Rigidbody2D;

/// The on-screen joystick: a UI rectangle (with a raycast-target graphic, e.g. its background
/// image) whose child "Thumb" follows the pointer pressed inside it, kept within `radius` of the
/// joystick's origin (its pivot, so keep the pivot at the centre). The thumb's local position is
/// the stick: exactly zero when nothing pushes it, and it snaps back there on release. WASD, the
/// arrow keys and a game controller's left stick push it too while no pointer holds it (the
/// thumb shows their direction). While other UI covers the stick (a panel over the level) nothing
/// pushes it: a held press lets go, and keys and pads are not read.
///
/// Each frame the stick walks `target` at (direction.x * speedX, direction.y * speedY): through
/// the velocity of its Rigidbody2D when it has a moving one (set in the fixed step, so walls
/// hold, and zeroed once when the stick comes back to the centre), else by moving its transform
/// in scaled time. A centred stick leaves the target's velocity alone, so a path agent can walk it.
class Joystick : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  /// Walking speed along x at full push, world units per second (default 1).
  float speedX = 1;
  /// Walking speed along y at full push, world units per second (default 1).
  float speedY = 1;
  /// How far the thumb may leave the centre, in the joystick's local units; 0 or less takes
  /// half the smaller side of the joystick's rectangle (default 0).
  float radius = 0;
  /// The object the stick walks; none walks nothing (the stick still reads).
  Ref<GameObject> target;
  /// The thumb; empty finds the child "Thumb".
  Ref<GameObject> thumb;

  void SetSpeed(Vec2 speed) {
    speedX = speed.x;
    speedY = speed.y;
  }
  Vec2 Speed() const { return {speedX, speedY}; }
  /// Switches the target; a body the stick was pushing is stopped first.
  void SetTarget(GameObject* go);
  GameObject* Target() const { return target.get(); }

  /// The stick's direction: the thumb's offset divided by the radius, each axis in -1..1 and
  /// the whole no longer than 1; exactly (0, 0) when centred.
  Vec2 Direction() const { return direction_; }
  float Horizontal() const { return direction_.x; }
  float Vertical() const { return direction_.y; }
  /// The thumb's local position, in the joystick's local units.
  Vec2 ThumbPosition() const { return thumbLocal_; }
  /// True while a pointer holds the stick.
  bool IsPressed() const { return held_; }
  /// The radius in use, local units.
  float Radius() const;
  /// The thumb object (the field, else the child "Thumb"), or nullptr.
  GameObject* Thumb();
  /// True when something else of the UI lies on top of the stick's centre.
  bool Covered();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;
  void Fields(FieldVisitor& f) override;

 private:
  /// Puts the thumb under a screen point (clamped to the radius).
  void PointAt(Vec2 screen);
  /// Places the thumb at a local offset (clamped) and derives the direction from it.
  void SetThumb(Vec2 local);
  /// The keys' and the pad's push while no pointer holds the stick.
  void ReadKeys();
  /// A held press lets go once the stick is covered.
  void LetGoIfCovered();
  /// The target's body when it moves by velocity, else nullptr.
  Rigidbody2D* MoverBody() const;
  /// Zeroes the velocity this stick gave the target's body.
  void StopTarget();

  Vec2 thumbLocal_;
  Vec2 direction_;
  bool held_ = false;
  bool pushing_ = false;  // the target's body carries a velocity from this stick
  long coveredFrame_ = -1;
  bool covered_ = false;
};

}  // namespace engine
