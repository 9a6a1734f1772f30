// SPDX-License-Identifier: MIT
#include "platform/input/Joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {
namespace {

// Moves a target by an on-screen stick, or by keys and pad while no pointer holds the stick. Each
// source ends in SetThumb, which keeps the thumb within the radius and derives direction_ from it.
// FixedUpdate turns direction_ into the velocity of a usable Rigidbody2D, and Update shifts the
// transform only when there is no such body, so the two never both move the target. held_ marks a
// pointer on the stick, pushing_ a velocity that still has to be stopped.
bool Held(KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b); }

/// WASD and arrows as a unit vector (diagonals included), else the pad's left stick, or zero.
Vec2 PushDirection() {
  // Keys typed into a text field are text, not walking.
  if (auto* es = EventSystem::current(); es && es->wantsTextInput()) return {};
  float x = static_cast<float>(Held(KeyCode::D, KeyCode::RightArrow)) -
            static_cast<float>(Held(KeyCode::A, KeyCode::LeftArrow));
  float y = static_cast<float>(Held(KeyCode::W, KeyCode::UpArrow)) -
            static_cast<float>(Held(KeyCode::S, KeyCode::DownArrow));
  // Opposite keys cancel out, and the pad is asked only when both axes are zero. W with D gives
  // about (0.71, 0.71), so diagonals are no faster.
  if (x != 0 || y != 0) return Vec2{x, y}.Normalized();
  return Input::LeftStick();
}

}  // namespace

float Joystick::Radius() const {
  // A positive radius wins; otherwise it is half the shorter side, so a 200 by 160 rectangle gives
  // 80.
  if (radius > 0) return radius;
  auto* rt = gameObject() ? RectTransform::Of(gameObject()) : nullptr;
  if (!rt) return 0;
  Vec2 s = rt->size();
  return std::max(0.f, std::min(s.x, s.y) / 2);
}

GameObject* Joystick::Thumb() {
  if (!thumb && gameObject()) thumb = gameObject()->FindPath("Thumb");
  return thumb.get();
}

void Joystick::SetThumb(Vec2 local) {
  float r = Radius();
  float len = local.Length();
  // Without a radius or a push the thumb goes to the centre, which also keeps zero out of the
  // divisions below. With a radius of 50, a point at (60, 80) has length 100, is pulled in to (30,
  // 40) and gives the direction (0.6, 0.8).
  if (r <= 0 || len == 0) {
    local = {};
  } else if (len > r) {
    local = local * (r / len);
  }
  thumbLocal_ = local;
  if (local.x == 0 && local.y == 0) {
    direction_ = {};
  } else {
    direction_ = {std::clamp(local.x / r, -1.f, 1.f), std::clamp(local.y / r, -1.f, 1.f)};
  }
  if (GameObject* t = Thumb()) {
    Vec3 want{local.x, local.y, 0};
    if (t->transform().localPosition() != want) t->transform().SetLocalPosition(want);
  }
  // A return to the centre stops the body at once instead of waiting for the next physics step.
  if (direction_ == Vec2{} && pushing_) StopTarget();
}

void Joystick::PointAt(Vec2 screen) {
  Vec2 local;
  auto* rt = RectTransform::Of(gameObject());
  // A rectangle maps the screen point onto its own plane; if there is none or the mapping fails,
  // the plain transform is used.
  if (rt && RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, nullptr, local))
    SetThumb(local);
  else
    SetThumb(transform().InverseTransformPoint(screen));
}

bool Joystick::Covered() {
  // Once a frame is enough: a raycast lays the UI out first.
  if (coveredFrame_ == Time::frameCount()) return covered_;
  coveredFrame_ = Time::frameCount();
  auto* es = EventSystem::current();
  covered_ = es && es->IsCovered(gameObject());
  return covered_;
}

void Joystick::ReadKeys() {
  // A pointer on the stick outranks keys and pad.
  if (held_) return;
  Vec2 push = PushDirection();
  // The push is tested first, so an idle stick costs no raycast.
  if (push != Vec2{} && Covered()) push = {};
  SetThumb(push * Radius());
}

void Joystick::LetGoIfCovered() {
  if (!held_ || !Covered()) return;
  held_ = false;
  SetThumb({});
}

Rigidbody2D* Joystick::MoverBody() const {
  GameObject* go = target.get();
  if (!go) return nullptr;
  auto* rb = go->GetComponent<Rigidbody2D>();
  // A disabled or static body counts as none, which leaves the movement to Update.
  return rb && rb->isActiveAndEnabled() && rb->bodyType != RigidbodyType2D::Static ? rb : nullptr;
}

void Joystick::StopTarget() {
  pushing_ = false;
  if (Rigidbody2D* rb = MoverBody()) rb->SetVelocity({0, 0});
}

void Joystick::SetTarget(GameObject* go) {
  if (target.get() == go) return;
  // The old target is stopped while it is still set; after the switch StopTarget would reach the
  // new one and the old would keep its velocity.
  if (pushing_) StopTarget();
  target = go;
}

void Joystick::OnPointerDown(PointerEventData& e) {
  held_ = true;
  PointAt(e.position);
}

void Joystick::OnInitializePotentialDrag(PointerEventData& e) {
  // The thumb follows from the first pixel, not after the drag threshold.
  e.useDragThreshold = false;
}

void Joystick::OnDrag(PointerEventData& e) {
  if (held_) PointAt(e.position);
}

void Joystick::OnPointerUp(PointerEventData&) {
  held_ = false;
  SetThumb({});
  // This works only after held_ is cleared, as ReadKeys returns early otherwise. Keys still down
  // take over without a frame in between.
  ReadKeys();
}

void Joystick::OnEndDrag(PointerEventData&) {
  // When OnPointerUp has already let go there is nothing left to do; otherwise the end of the drag
  // releases the stick.
  if (!held_) return;
  held_ = false;
  SetThumb({});
  ReadKeys();
}

void Joystick::OnEnable() { SetThumb({}); }

void Joystick::OnDisable() {
  held_ = false;
  SetThumb({});
}

void Joystick::FixedUpdate() {
  LetGoIfCovered();
  ReadKeys();
  Rigidbody2D* rb = MoverBody();
  if (!rb) return;
  if (direction_ == Vec2{}) {
    // The velocity is zeroed once when the push ends. After that the body is left alone, so a
    // resting stick doesn't hold it still against other forces.
    if (pushing_) StopTarget();
    return;
  }
  rb->SetVelocity({direction_.x * speedX, direction_.y * speedY});
  pushing_ = true;
}

void Joystick::Update() {
  LetGoIfCovered();
  ReadKeys();
  GameObject* go = target.get();
  // With a usable body the movement belongs to FixedUpdate; moving the transform here too would
  // add to it.
  if (!go || direction_ == Vec2{} || MoverBody()) return;
  float dt = Time::deltaTime();
  go->transform().Translate({direction_.x * speedX * dt, direction_.y * speedY * dt, 0});
}

void Joystick::Fields(FieldVisitor& f) {
  f("speedX", speedX);
  f("speedY", speedY);
  f("radius", radius);
  f("target", target);
  f("thumb", thumb);
}

}  // namespace engine
