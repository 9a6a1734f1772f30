// SPDX-License-Identifier: MIT
#include "level/player/UIArrow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "level/player/UIArrowClearance.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

// Below this length a direction counts as zero, which keeps AngleOf from dividing by nothing.
constexpr float kTiny = 1e-15f;
constexpr float kDegrees = 57.29578f;

}  // namespace

void UIArrow::Fields(engine::FieldVisitor& f) {
  f("target", target);
  f("Self", Self);
  f("arrow", arrow);
  f("ZhongDianText", ZhongDianText);
}

// The arc cosine gives only 0 to 180, so the sign of y tells below from above: (0, -2) has length
// 2, acos(0) is 90, and the result is -90. The clamp keeps rounding from pushing the ratio past 1,
// where acos gives NaN.
float UIArrow::AngleOf(engine::Vec2 d) {
  const float length = d.Length();
  if (length < kTiny) return 0;
  const float angle = std::acos(std::clamp(d.x / length, -1.f, 1.f)) * kDegrees;
  return d.y < 0 ? -angle : angle;
}

void UIArrow::Start() {
  if (!rectTrans) rectTrans = engine::RectTransform::Of(gameObject());
  if (!arrow)
    if (engine::GameObject* child = gameObject()->FindPath("Arrow"))
      arrow = engine::RectTransform::Of(child);
  if (arrow) arrowImg = arrow->gameObject()->GetComponent<engine::Image>();
  if (target) targetRenderer = target->GetComponent<engine::SpriteRenderer>();
}

// The direction is measured in the world, the place on the screen: a target off the screen pulls
// the arrow to the screen's edge on its side.
void UIArrow::LateUpdate() {
  engine::Camera* cam = engine::Camera::main();
  if (!target || !cam || !rectTrans) return;
  const engine::Vec3 at = target->transform().position();
  const engine::Vec3 s = cam->WorldToScreenPoint(at);
  screenPoint = {s.x, s.y};

  // Without `Self` the difference is zero and the angle comes out as 0.
  const engine::Vec3 from = Self ? Self->transform().position() : at;
  m_fireAngle = AngleOf({at.x - from.x, at.y - from.y});
  engine::Transform& turned = arrow ? arrow->transform() : transform();
  turned.SetLocalEulerAngles({0, 0, m_fireAngle});

  const engine::Rect own = rectTrans->worldRect();
  const engine::Vec2 screen{static_cast<float>(cam->pixelWidth()),
                            static_cast<float>(cam->pixelHeight())};
  const engine::Vec2 placed = Place(screenPoint, {own.width / 2, own.height / 2}, screen);
  // The transform has already taken the signed angle; only the stored field is shifted, so -90 is
  // kept as 270.
  if (m_fireAngle < 0) m_fireAngle += 360;
  // Turn and position must both be set before KeepOffTheControls, which measures the pictures
  // where they now lie.
  transform().SetPosition({placed.x, placed.y, 0});
  KeepOffTheControls(placed, {screen.x / 2, screen.y / 2});
}

engine::Vec2 UIArrow::Place(engine::Vec2 p, engine::Vec2 half, engine::Vec2 screen) {
  const float right = screen.x - half.x;
  const float top = screen.y - half.y;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow, when the arrow is larger than the screen.
  float x = std::clamp(p.x, half.x, std::max(half.x, right));
  const float y = std::clamp(p.y, half.y, std::max(half.y, top));
  // On a 1920 by 1080 screen with half sizes of 50, a target at (1500, 300) has right = 1870, so x
  // becomes (300 + 1870) / 2 = 1085.
  if (x > y) x = (y + right) / 2;
  return {x, y};
}

void UIArrow::KeepOffTheControls(engine::Vec2 at, engine::Vec2 centre) {
  engine::Rect box;
  // `box` holds no usable values when Bounds returns false, so nothing may read it past this
  // point.
  if (!UIArrowClearance::Bounds(*gameObject(), box)) return;
  const std::vector<engine::Rect>& controls = clearance_.Controls();
  const engine::Vec2 clear = UIArrowClearance::Clear(at, centre, box, controls);
  if (clear.x != at.x || clear.y != at.y) transform().SetPosition({clear.x, clear.y, 0});
}

}  // namespace game
