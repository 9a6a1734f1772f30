// SPDX-License-Identifier: MIT
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Turns pointer positions and setter calls into a stored value and mirrors it in the anchors of
// the fill and the handle. Presses and drags become a 0 to 1 fraction in UpdateDrag, then pass
// through SetNormalizedValue to Set, which clamps, stores, moves the anchors and notifies. A
// change of range or rounding runs the stored value through Set again, while OnEnable clamps it
// without an event.
RectTransform* Slider::fillRect() const { return fillRect_.get(); }
void Slider::SetFillRect(RectTransform* r) {
  fillRect_ = r;
  UpdateVisuals();
}
RectTransform* Slider::handleRect() const { return handleRect_.get(); }
void Slider::SetHandleRect(RectTransform* r) {
  handleRect_ = r;
  UpdateVisuals();
}

int Slider::axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}
bool Slider::reversed() const {
  return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float Slider::Clamped(float v) const {
  // std::clamp needs its lower bound first, so the ends are put in order for a slider whose
  // minValue is above its maxValue.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  // Equal ends would divide by zero. A descending range works: from 10 to 0, the value 7.5 gives
  // (7.5 - 10) / (0 - 10) = 0.25.
  if (std::fabs(maxValue_ - minValue_) < 1e-6f) return 0;
  return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float v) { SetValue(Lerp(minValue_, maxValue_, Clamp01(v))); }

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
  float nv = Clamped(v);
  // No event when the clamped value is the stored one, but the anchors are still set, since a new
  // range moves the fraction of an unchanged value.
  if (nv == value_) {
    UpdateVisuals();
    return;
  }
  value_ = nv;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int a = axis();
  if (RectTransform* fill = fillRect_.get()) {
    Vec2 aMin = fill->anchorMin(), aMax = fill->anchorMax();
    float& lo = a == 0 ? aMin.x : aMin.y;
    float& hi = a == 0 ? aMax.x : aMax.y;
    // Only the anchors along the slider's axis change. At 0.25 a reversed fill spans 0.75 to 1, a
    // normal one 0 to 0.25.
    if (reversed()) {
      lo = 1 - n;
      hi = 1;
    } else {
      lo = 0;
      hi = n;
    }
    fill->SetAnchors(aMin, aMax);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vec2 aMin = handle->anchorMin(), aMax = handle->anchorMax();
    float pos = reversed() ? 1 - n : n;
    (a == 0 ? aMin.x : aMin.y) = pos;
    (a == 0 ? aMax.x : aMax.y) = pos;
    handle->SetAnchors(aMin, aMax);
  }
}

void Slider::UpdateDrag(PointerEventData& e) {
  // Anchors are fractions of the parent's rectangle, so the pointer is measured in the handle's
  // parent, else the fill's parent, else the slider's own rectangle.
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect_.get()) area = h->parentRectTransform();
  if (!area)
    if (RectTransform* f = fillRect_.get()) area = f->parentRectTransform();
  if (!area) area = RectTransform::Of(gameObject());
  if (!area) return;
  Vec2 local = area->transform().InverseTransformPoint(e.position);
  Rect r = area->rect();
  float size = axis() == 0 ? r.width : r.height;
  if (size <= 0) return;
  // With r.x = -100, a width of 200 and local.x = -50, t is 0.25; a reversed slider then takes
  // 0.75.
  float t = Clamp01(((axis() == 0 ? local.x - r.x : local.y - r.y)) / size);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  UpdateDrag(e);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  value_ = Clamped(value_);
  UpdateVisuals();
}

void Slider::Fields(FieldVisitor& f) {
  Selectable::Fields(f);
  f("minValue", minValue_);
  f("maxValue", maxValue_);
  f("wholeNumbers", wholeNumbers_);
  f("value", value_);
  f("direction", direction_);
  f("fillRect", fillRect_);
  f("handleRect", handleRect_);
}

}  // namespace engine
