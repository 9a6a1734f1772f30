// SPDX-License-Identifier: MIT
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"

namespace engine {
namespace {

// Works out a rectangle from its parent's rectangle, its anchors, pivot and size delta, and stores
// the outcome in the transform's local position. The anchored position is not stored but derived,
// as local position minus anchor point. So a setter must read it before changing a field and hand
// it to Changed, which places the object again. SyncChildren then does the same for the children,
// using lastRect_ as the rectangle they were last placed against.
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform* RectTransform::Of(const GameObject* go) {
  return go ? go->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::parentRectTransform() const {
  GameObject* go = gameObject();
  return go ? Of(go->parent()) : nullptr;
}

// Without a parent rectangle the anchors add nothing, and the size is sizeDelta alone.
Rect RectTransform::ParentRect() const {
  RectTransform* p = parentRectTransform();
  return p ? p->rect() : Rect{};
}

Vec2 RectTransform::AnchorPoint(const Rect& p, Vec2 aMin, Vec2 aMax, Vec2 pivot) {
  Vec2 t = aMin + Mul(aMax - aMin, pivot);
  return {p.x + t.x * p.width, p.y + t.y * p.height};
}

Rect RectTransform::RectIn(const Rect& p) const {
  Vec2 s = Mul(anchorMax_ - anchorMin_, {p.width, p.height}) + sizeDelta_;
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Vec2 RectTransform::size() const {
  Rect r = rect();
  return {r.width, r.height};
}

Vec2 RectTransform::anchoredPosition() const {
  if (!gameObject()) return {};
  Vec3 lp = transform().localPosition();
  return Vec2{lp.x, lp.y} - AnchorPoint(ParentRect(), anchorMin_, anchorMax_, pivot_);
}

void RectTransform::Place(Vec2 ap) {
  if (!gameObject()) return;
  Vec2 p = AnchorPoint(ParentRect(), anchorMin_, anchorMax_, pivot_) + ap;
  Vec3 lp = transform().localPosition();
  if (lp.x != p.x || lp.y != p.y) transform().SetLocalPosition({p.x, p.y, lp.z});
}

void RectTransform::SetAnchoredPosition(Vec2 v) { Place(v); }

// `keep` is the anchored position from before the change. The new fields must already be set,
// since both Place and SyncChildren compute from them.
void RectTransform::Changed(Vec2 keep) {
  Place(keep);
  // A new size or pivot may change the layout around it (its group, a fitter above).
  if (GameObject* go = gameObject()) go->MarkHierarchyChanged();
  SyncChildren();
}

void RectTransform::SetAnchorMin(Vec2 v) {
  if (v == anchorMin_) return;
  Vec2 ap = anchoredPosition();
  anchorMin_ = v;
  Changed(ap);
}

void RectTransform::SetAnchorMax(Vec2 v) {
  if (v == anchorMax_) return;
  Vec2 ap = anchoredPosition();
  anchorMax_ = v;
  Changed(ap);
}

// Sets both anchors in one step, so the children are not placed against a half-changed rectangle.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  Vec2 ap = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  Changed(ap);
}

void RectTransform::SetPivot(Vec2 v) {
  if (v == pivot_) return;
  Vec2 ap = anchoredPosition();
  pivot_ = v;
  Changed(ap);
}

void RectTransform::SetSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  Vec2 ap = anchoredPosition();
  sizeDelta_ = v;
  Changed(ap);
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_);
}

// Moves the lower left corner and leaves the upper right one in place. With sizeDelta 100, pivot
// 0.5 and anchored position 0, changing the offset from -50 to -30 gives sizeDelta 80 and position
// 10, so offsetMax stays 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 offset = v - offsetMin();
  if (offset == Vec2{}) return;
  Vec2 ap = anchoredPosition() + Mul(offset, Vec2{1, 1} - pivot_);
  sizeDelta_ = sizeDelta_ - offset;
  Changed(ap);
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 offset = v - offsetMax();
  if (offset == Vec2{}) return;
  Vec2 ap = anchoredPosition() + Mul(offset, pivot_);
  sizeDelta_ = sizeDelta_ + offset;
  Changed(ap);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int a = static_cast<int>(axis);
  Rect p = ParentRect();
  Vec2 parentSize{p.width, p.height};
  Vec2 sd = sizeDelta_;
  // Solves RectIn for sizeDelta: a size of 150 in a parent of 200 with anchors at 0 and 1 needs
  // -50.
  At(sd, a) = size - At(parentSize, a) * (At(anchorMax_, a) - At(anchorMin_, a));
  SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchor = end ? 1.f : 0.f;
  Vec2 ap = anchoredPosition();
  Vec2 aMin = anchorMin_, aMax = anchorMax_, sd = sizeDelta_;
  // With both anchors on the edge, the size no longer follows the parent on this axis. The other
  // axis keeps its values.
  At(aMin, axis) = anchor;
  At(aMax, axis) = anchor;
  At(sd, axis) = size;
  Vec2 pv = pivot_;
  // Distance from the edge to the pivot, with y pointing up. For the top edge, inset 10, size 40
  // and pivot 0.5 give -30, which puts the upper side at -10.
  At(ap, axis) = end ? -inset - size * (1 - At(pv, axis)) : inset + size * At(pv, axis);
  if (aMin == anchorMin_ && aMax == anchorMax_ && sd == sizeDelta_) {
    Place(ap);  // the layout pass places children every time it runs: only a move
    return;
  }
  anchorMin_ = aMin;
  anchorMax_ = aMax;
  sizeDelta_ = sd;
  Changed(ap);
}

// Order: bottom left, top left, top right, bottom right.
void RectTransform::GetLocalCorners(Vec3 out[4]) const {
  Rect r = rect();
  out[0] = {r.x, r.y, 0};
  out[1] = {r.x, r.y + r.height, 0};
  out[2] = {r.x + r.width, r.y + r.height, 0};
  out[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  GetLocalCorners(out);
  if (!gameObject()) return;
  Affine2 m = transform().LocalToWorld();
  float z = transform().position().z;
  for (int i = 0; i < 4; ++i) {
    Vec2 p = m.Apply({out[i].x, out[i].y});
    out[i] = {p.x, p.y, z};
  }
}

// The upright box around all four corners, so a rotated rectangle gives a box larger than itself.
Rect RectTransform::worldRect() const {
  Vec3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  if (!gameObject()) return false;
  // Testing in local space takes the object's rotation and scale into account.
  Vec2 local = transform().InverseTransformPoint(screen);
  Rect r = rect();
  return r.width > 0 && r.height > 0 && r.Contains(local);
}

void RectTransform::SyncChildren() {
  Rect now = rect();
  // An unchanged rectangle ends the walk here, as nothing below depends on anything else of this
  // object.
  if (now == lastRect_) return;
  Rect old = lastRect_;
  lastRect_ = now;
  GameObject* go = gameObject();
  if (!go) return;
  for (auto& child : go->children()) {
    RectTransform* c = Of(child.get());
    if (!c) continue;
    Vec3 lp = c->transform().localPosition();
    // Recovers the child's anchored position from the old rectangle; Place then applies it to the
    // new one. If the right edge moves from 50 to 100, a child anchored there at x 40 has position
    // -10 and goes to 90.
    Vec2 ap = Vec2{lp.x, lp.y} - AnchorPoint(old, c->anchorMin_, c->anchorMax_, c->pivot_);
    c->Place(ap);
    c->SyncChildren();
  }
}

void RectTransform::Awake() {
  // Fields sets laidOut_ and lastRect_ when loading, so loaded children move only if the rectangle
  // has changed since.
  if (!laidOut_) {
    // Added at run time: children already there were placed against an empty parent rectangle.
    lastRect_ = Rect{};
    laidOut_ = true;
  }
  SyncChildren();
}

void RectTransform::Fields(FieldVisitor& f) {
  Vec2 ap = anchoredPosition();
  // NaN marks the position as absent and is still there after the read if the data holds none.
  if (f.mode() == FieldVisitor::Mode::Read) ap = {std::numeric_limits<float>::quiet_NaN(), 0};
  f("anchorMin", anchorMin_);
  f("anchorMax", anchorMax_);
  f("pivot", pivot_);
  f("sizeDelta", sizeDelta_);
  f("anchoredPosition", ap);
  if (f.mode() == FieldVisitor::Mode::Read) {
    // Without an anchored position the transform's position stays as the template gave it.
    if (!std::isnan(ap.x)) Place(ap);
    // Loaded children count as already placed against this rectangle, so the next sync does not
    // shift them.
    lastRect_ = rect();
    laidOut_ = true;
  }
}

}  // namespace engine
