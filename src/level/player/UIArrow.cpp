// SPDX-License-Identifier: MIT
#include "level/player/UIArrow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

// Places and turns an arrow on the HUD. Start fills in the references the scene left empty, and
// LateUpdate then computes the angle from world positions and the place from the target's screen
// position. Without a target, main camera or own rectangle the frame is skipped.
constexpr float kTiny = 1e-15f;
constexpr float kDegrees = 57.29578f;

}  // namespace

void UIArrow::Fields(engine::FieldVisitor& f) {
  f("target", target);
  f("Self", Self);
  f("arrow", arrow);
  f("ZhongDianText", ZhongDianText);
}

// acos yields only 0 to 180, so the sign of y selects the lower half: (0, 2) gives 90 and (0, -2)
// gives -90. The clamp keeps a rounding error just above 1 from producing NaN.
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

  // Without Self the direction is a zero vector, and AngleOf returns 0.
  const engine::Vec3 from = Self ? Self->transform().position() : at;
  m_fireAngle = AngleOf({at.x - from.x, at.y - from.y});
  engine::Transform& turned = arrow ? arrow->transform() : transform();
  turned.SetLocalEulerAngles({0, 0, m_fireAngle});

  const engine::Rect own = rectTrans->worldRect();
  const float halfW = own.width / 2, halfH = own.height / 2;
  const float right = static_cast<float>(cam->pixelWidth()) - halfW;
  const float top = static_cast<float>(cam->pixelHeight()) - halfH;
  // The max keeps the upper bound from falling below the lower one when the arrow is larger than
  // the screen; std::clamp is undefined for such bounds.
  float x = std::clamp(screenPoint.x, halfW, std::max(halfW, right));
  const float y = std::clamp(screenPoint.y, halfH, std::max(halfH, top));
  if (x > y) x = (y + right) / 2;
  // Wrapped after the rotation was applied: -90 is stored as 270, the same direction.
  if (m_fireAngle < 0) m_fireAngle += 360;
  transform().SetPosition({x, y, 0});
}

}  // namespace game
