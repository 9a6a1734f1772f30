// SPDX-License-Identifier: MIT
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// Moves the content rectangle under a view and reports the position as 0..1 per axis. UpdateBounds
// measures view and content in the view's own space, and CalculateOffset derives from those boxes
// the shift that brings the content back inside, so bounds must be fresh before an offset is asked
// for. Drag and wheel handlers set the position directly; LateUpdate then adds spring and inertia,
// samples the drag speed and raises onValueChanged. Axes are passed as 0 for x and 1 for y.
float& AxisRef(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Damps a pull past the edge so that it approaches, but never reaches, the view's size. With a
// view of 200, an overstretch of 100 gives (1 - 1 / 1.275) * 200, about 43. The sign of the input
// is kept.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  float sign = overStretching < 0 ? -1.f : 1.f;
  return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

// A critically damped spring step that also updates `velocity`, which the caller must carry to the
// next frame. `exp` approximates e^-x by a polynomial. It divides by `dt`, so dt must be above
// zero; LateUpdate checks that.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // The step went past the target: land on it, which also makes the velocity zero, so the spring
  // does not swing back.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::content() const { return content_.get(); }
void ScrollRect::SetContent(RectTransform* r) { content_ = r; }
RectTransform* ScrollRect::viewport() const { return viewport_.get(); }
void ScrollRect::SetViewport(RectTransform* r) { viewport_ = r; }

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport_.get()) return v;
  return RectTransform::Of(gameObject());
}

// Without a view the old boxes stay; without content its box becomes empty.
void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  RectTransform* c = content_.get();
  if (!view) return;
  Rect vr = view->rect();
  viewBounds_ = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
  if (!c) {
    contentBounds_ = {};
    return;
  }
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  Affine2 toView = view->transform().WorldToLocal();
  Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (auto& w : corners) {
    Vec2 p = toView.Apply({w.x, w.y});
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  // Content smaller than the view counts as the view's size, placed by its pivot.
  Vec2 size = mx - mn, centre = (mn + mx) * 0.5f;
  // Padding keeps the pivot's side in place: content 0..100 with pivot 0 in a view 200 wide has
  // centre 50 and excess 100, so the centre moves to 100 and the box becomes 0..200.
  Vec2 excess = viewBounds_.size() - size;
  Vec2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a)
    if (Get(excess, a) > 0) {
      AxisRef(centre, a) -= Get(excess, a) * (Get(pivot, a) - 0.5f);
      AxisRef(size, a) = Get(viewBounds_.size(), a);
    }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction for the content after a move by `delta`, zero on a disabled axis. With
// view 0..200 and content 0..500, a delta of 30 opens a gap at the left and gives -30; a delta of
// -350 puts the right edge at 150 and gives 50. The 0.001 tolerance ignores rounding noise.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  Vec2 mn = contentBounds_.min, mx = contentBounds_.max;
  if (horizontal) {
    mn.x += delta.x;
    mx.x += delta.x;
    float maxOffset = viewBounds_.max.x - mx.x, minOffset = viewBounds_.min.x - mn.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    mn.y += delta.y;
    mx.y += delta.y;
    float maxOffset = viewBounds_.max.y - mx.y, minOffset = viewBounds_.min.y - mn.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
  RectTransform* c = content_.get();
  if (!c) return;
  Vec2 cur = c->anchoredPosition();
  // A disabled axis keeps its present value, whatever the caller computed.
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p != cur) {
    c->SetAnchoredPosition(p);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  // Both start values are kept so that OnDrag works from the total pointer travel and no error
  // builds up over the events.
  pointerStartLocal_ = viewRect()->transform().InverseTransformPoint(e.position);
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() ||
      !content_)
    return;
  Vec2 local = viewRect()->transform().InverseTransformPoint(e.position);
  UpdateBounds();
  Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
  Vec2 offset = CalculateOffset(position - content_->anchoredPosition());
  // Now the content sits exactly at the edge, which is all Clamped needs. Elastic then gives back
  // a damped part of the overshoot, subtracting because the offset points inward.
  position += offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  // The velocity stays, so LateUpdate can let the content glide on.
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  Vec2 delta = e.scrollDelta;
  delta.y *= -1;
  // A view with one axis takes the stronger wheel direction: in a vertical view a delta of (3, -1)
  // scrolls by 3 along y.
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  if (e.IsScrolling()) scrolling_ = true;
  Vec2 position = content_->anchoredPosition() + delta * scrollSensitivity;
  // Elastic content may leave the view here; LateUpdate pulls it back.
  if (movementType == MovementType::Clamped)
    position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.get();
  if (!c) return;
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  Vec2 offset = CalculateOffset({});
  if (dt > 0 && !dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // The spring works even with inertia off, and a wheel event slows it threefold for this
      // frame.
      if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
        float speed = Get(velocity_, axis);
        float smooth = scrolling_ ? elasticity * 3 : elasticity;
        AxisRef(position, axis) =
            SmoothDamp(Get(c->anchoredPosition(), axis),
                       Get(c->anchoredPosition(), axis) + Get(offset, axis), speed, smooth, dt);
        if (std::fabs(speed) < 1) speed = 0;
        AxisRef(velocity_, axis) = speed;
      } else if (inertia) {
        // Raising the rate to `dt` makes the decay independent of the frame rate: at 0.135 a speed
        // of 1000 is 135 after one second.
        AxisRef(velocity_, axis) *= std::pow(decelerationRate, dt);
        if (std::fabs(Get(velocity_, axis)) < 1) AxisRef(velocity_, axis) = 0;
        AxisRef(position, axis) += Get(velocity_, axis) * dt;
      } else {
        AxisRef(velocity_, axis) = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      offset = CalculateOffset(position - c->anchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  if (dt > 0 && dragging_ && inertia && hasPrev_) {
    Vec2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
    // Blends over several frames so that one jerky frame does not decide the glide; a frame of 0.1
    // s or longer takes the new speed whole.
    velocity_ = Vec2::Lerp(velocity_, newVelocity, std::min(1.f, dt * 10));
  }
  scrolling_ = false;
  if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
      c->anchoredPosition() != prevPosition_) {
    // The first pass only records a baseline. Values are stored before the event, so a listener
    // that moves the content is noticed next frame.
    bool first = !hasPrev_;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
}

float ScrollRect::NormalizedOnAxis(int axis) {
  Canvas::ForceUpdateCanvases();
  UpdateBounds();
  float cs = Get(contentBounds_.size(), axis), vs = Get(viewBounds_.size(), axis);
  // Nothing to scroll: the answer is 0 or 1, and the division below is avoided.
  if (cs <= vs + 0.001f)
    return Get(viewBounds_.min, axis) > Get(contentBounds_.min, axis) ? 1.f : 0.f;
  return (Get(viewBounds_.min, axis) - Get(contentBounds_.min, axis)) / (cs - vs);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
  RectTransform* c = content_.get();
  if (!c) return;
  Canvas::ForceUpdateCanvases();
  UpdateBounds();
  float hidden = Get(contentBounds_.size(), axis) - Get(viewBounds_.size(), axis);
  // With view 0..200, content 500 long and value 0.5, 300 is hidden and the content's lower edge
  // goes to -150. Values outside 0..1 are not clamped.
  float contentMin = Get(viewBounds_.min, axis) - value * hidden;
  Vec3 lp = c->transform().localPosition();
  float cur = axis == 0 ? lp.x : lp.y;
  float target = cur - Get(contentBounds_.min, axis) + contentMin;
  if (std::fabs(cur - target) > 0.01f) {
    (axis == 0 ? lp.x : lp.y) = target;
    c->transform().SetLocalPosition(lp);
    // Otherwise a running glide would carry the content off the position just set.
    AxisRef(velocity_, axis) = 0;
    UpdateBounds();
  }
}

Vec2 ScrollRect::normalizedPosition() { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }
void ScrollRect::SetNormalizedPosition(Vec2 v) {
  SetNormalizedOnAxis(v.x, 0);
  SetNormalizedOnAxis(v.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() { return NormalizedOnAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedOnAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }

void ScrollRect::Fields(FieldVisitor& f) {
  f("content", content_);
  f("viewport", viewport_);
  f("horizontal", horizontal);
  f("vertical", vertical);
  f("movementType", movementType);
  f("elasticity", elasticity);
  f("inertia", inertia);
  f("decelerationRate", decelerationRate);
  f("scrollSensitivity", scrollSensitivity);
}

}  // namespace engine
