// SPDX-License-Identifier: MIT
#include "front/MaskBg.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace game {

// Draws a coloured rectangle with an optional hole over a target. RefreshHole turns the target's
// corners into a box in the mask's own space, kept in _targetMin and _targetMax, which
// OnPopulateMesh and HoleOnScreen read; IsRaycastLocationValid asks the target itself. SetTarget
// refreshes the box at once and LateUpdate keeps it up to date.
void MaskBg::Awake() {
  engine::Graphic::Awake();
  _cacheTrans = rectTransform();
}

void MaskBg::Fields(engine::FieldVisitor& f) {
  engine::Graphic::Fields(f);
  f("_canRefresh", _canRefresh);
}

void MaskBg::SetTarget(engine::GameObject* target) {
  _target = target;
  RefreshHole();
}

bool MaskBg::HasHole() const {
  return _targetMin.x != 0 || _targetMin.y != 0 || _targetMax.x != 0 || _targetMax.y != 0;
}

void MaskBg::RefreshHole() {
  // Without a target these zeros are what gets stored, and that closes the hole.
  engine::Vec3 min{0, 0, 0}, max{0, 0, 0};
  engine::RectTransform* target = _target ? engine::RectTransform::Of(_target.get()) : nullptr;
  if (!_cacheTrans) _cacheTrans = rectTransform();
  if (target && _cacheTrans) {
    // With refreshing off the box stays as it was; a lost target still closes the hole, since that
    // case does not come through here.
    if (!_canRefresh) return;
    // The target's bounds in the mask's own space.
    engine::Vec3 corners[4];
    target->GetWorldCorners(corners);
    const engine::Affine2 toMask = transform().WorldToLocal();
    engine::Vec2 first = toMask.Apply({corners[0].x, corners[0].y});
    // The box starts from a real corner; starting from zero would stretch it to include the mask's
    // origin.
    min = {first.x, first.y, 0};
    max = min;
    for (const engine::Vec3& c : corners) {
      engine::Vec2 p = toMask.Apply({c.x, c.y});
      min = {std::min(min.x, p.x), std::min(min.y, p.y), 0};
      max = {std::max(max.x, p.x), std::max(max.y, p.y), 0};
    }
  }
  // LateUpdate comes here again and again, so an unchanged box leaves before a new mesh is asked
  // for.
  if (min.x == _targetMin.x && min.y == _targetMin.y && max.x == _targetMax.x &&
      max.y == _targetMax.y)
    return;
  _targetMin = min;
  _targetMax = max;
  SetVerticesDirty();
  if (gameObject()) gameObject()->MarkHierarchyChanged();
}

// The HasHole test covers a target that has gone: _target is then empty, and one more refresh
// resets the box to zero.
void MaskBg::LateUpdate() {
  // A canvas that changes size (a resized window) moves the target: the hole goes with it.
  if (_target || HasHole()) RefreshHole();
}

engine::Rect MaskBg::HoleOnScreen() const {
  if (!HasHole()) return {};
  const engine::Affine2 toWorld = transform().LocalToWorld();
  engine::Vec2 a = toWorld.Apply({_targetMin.x, _targetMin.y});
  engine::Vec2 b = toWorld.Apply({_targetMax.x, _targetMax.y});
  // Sorted again, because a transform that flips an axis swaps the two corners.
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

void MaskBg::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  engine::RectTransform* rt = rectTransform();
  if (!rt) return;
  if (!HasHole()) {
    AddQuad(vh, rt->rect(), color());
    return;
  }
  const engine::Vec2 size = rt->size();
  const engine::Vec2 pivot = rt->pivot();
  // The pivot is the origin of the mask's space: a width of 100 with a pivot of 0.5 gives edges at
  // -50 and 50.
  const float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
  const float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
  // A hole reaching past the mask is cut at its edge, so the frame never folds over itself.
  const float minX = std::clamp(_targetMin.x, left, right);
  const float maxX = std::clamp(_targetMax.x, left, right);
  const float minY = std::clamp(_targetMin.y, bottom, top);
  const float maxY = std::clamp(_targetMax.y, bottom, top);
  const engine::Color c = color();
  const engine::Vec2 uv{0, 0};
  vh.AddVert({left, top, 0}, c, uv);      // 0 top left
  vh.AddVert({right, top, 0}, c, uv);     // 1 top right
  vh.AddVert({right, bottom, 0}, c, uv);  // 2 bottom right
  vh.AddVert({left, bottom, 0}, c, uv);   // 3 bottom left
  vh.AddVert({minX, maxY, 0}, c, uv);     // 4 hole top left
  vh.AddVert({maxX, maxY, 0}, c, uv);     // 5 hole top right
  vh.AddVert({maxX, minY, 0}, c, uv);     // 6 hole bottom right
  vh.AddVert({minX, minY, 0}, c, uv);     // 7 hole bottom left
  // Two triangles fill each side of the frame, between an outer edge and the hole edge facing it:
  // top, right, bottom, left.
  vh.AddTriangle(4, 0, 1);
  vh.AddTriangle(4, 1, 5);
  vh.AddTriangle(5, 1, 2);
  vh.AddTriangle(5, 2, 6);
  vh.AddTriangle(6, 2, 3);
  vh.AddTriangle(6, 3, 7);
  vh.AddTriangle(7, 3, 0);
  vh.AddTriangle(7, 0, 4);
}

bool MaskBg::IsRaycastLocationValid(engine::Vec2 screenPoint, engine::Camera*) const {
  engine::RectTransform* target = _target ? engine::RectTransform::Of(_target.get()) : nullptr;
  // Without a target the whole mask takes the press.
  if (!target) return true;
  return !target->ContainsScreenPoint(screenPoint);
}

}  // namespace game
