// SPDX-License-Identifier: MIT
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Converts between screen pixels, UI world positions and a rectangle's own space. The rectangle
// tests ignore their camera, because UI world x and y already are screen pixels; only
// WorldToScreenPoint uses one when it is given. A missing rectangle or object yields false or an
// empty box, and the output argument then stays untouched.
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              Vec2 screen, const Camera*,
                                                              Vec2& local) {
  if (!rect || !rect->gameObject()) return false;
  local = rect->transform().InverseTransformPoint(screen);
  return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              Vec2 screen, const Camera*,
                                                              Vec3& world) {
  if (!rect || !rect->gameObject()) return false;
  // Only z comes from the rectangle, since x and y need no conversion.
  world = {screen.x, screen.y, rect->transform().position().z};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screen,
                                                        const Camera*) {
  return rect && rect->ContainsScreenPoint(screen);
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vec3 world) {
  if (!cam) return {world.x, world.y};
  Vec3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

// Takes the child's corners through world space into the root's space, so a child rotated against
// the root gets the larger upright box around its four corners.
Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const RectTransform* root,
                                                                  const RectTransform* child) {
  if (!root || !child || !root->gameObject() || !child->gameObject()) return {};
  Vec3 corners[4];
  child->GetWorldCorners(corners);
  Affine2 toRoot = root->transform().WorldToLocal();
  // Starts inside out so that the first corner replaces both limits.
  Vec3 mn{1e30f, 1e30f, 0}, mx{-1e30f, -1e30f, 0};
  for (auto& c : corners) {
    Vec2 p = toRoot.Apply({c.x, c.y});
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), 0};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), 0};
  }
  return {mn, mx};
}

}  // namespace engine
