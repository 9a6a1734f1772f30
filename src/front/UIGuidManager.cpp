// SPDX-License-Identifier: MIT
#include "front/UIGuidManager.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "level/player/PlayerCtr.h"
#include "level/player/UIArrowClearance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace game {

// Turns the end point's world position into a place for the arrow at the screen's edge. Update
// gathers frame time and calls Check, which projects the point, lets Place do the pure geometry
// and then moves the arrow inward if it covers a control. Start has to run first, as it finds the
// arrow and measures the length that Place keeps from the edge. prePos carries over between
// checks, so an end point that has hardly moved costs no new layout.
void UIGuidManager::Fields(engine::FieldVisitor& f) {
  f("arrows", arrows);
  f("checkTime", checkTime);
}

void UIGuidManager::Start() {
  sereenangle = static_cast<float>(engine::Screen::height()) /
                static_cast<float>(std::max(1, engine::Screen::width()));
  if (!arrows) arrows = gameObject()->FindPath("Arrow");  // the HUD's own arrow
  if (engine::GameObject* arrow = arrows.get()) {
    ZhongDian = arrow->FindPath("ZhongDian");
    if (auto* rect = engine::RectTransform::Of(arrow)) length = rect->size().x;
  }
  if (!ZhongDian) ZhongDian = gameObject()->FindPath("ZhongDian");
}

void UIGuidManager::Update() {
  TimeLerp += engine::Time::deltaTime();
  if (TimeLerp < checkTime) return;
  // Time beyond checkTime is dropped, so one long frame leads to one check and not several.
  TimeLerp = 0;
  Check();
}

UIGuidManager::Placement UIGuidManager::Place(engine::Vec2 p, float width, float height,
                                              float length) {
  Placement out;
  if (p.x > 0 && p.x < width && p.y > 0 && p.y < height) return out;  // on screen
  out.shown = true;
  const engine::Vec2 c{width / 2, height / 2};
  const engine::Vec2 d{p.x - c.x, p.y - c.y};
  // The picture points down at 0 degrees, hence the 90: a target straight to the right has angle 0
  // and turns the arrow by 90.
  out.rotation = static_cast<float>(std::atan2(d.y, d.x) * 180 / std::numbers::pi) + 90;
  float f;
  // A ray flatter than the screen's diagonal leaves through a side, a steeper one through the
  // top or bottom (straight up or down included: d.x is 0 there).
  if (d.x != 0 && std::fabs(d.y / d.x) <= height / width) {
    const float edgeX = p.x < 0 ? length : width - length;
    // The share of the way from the centre to the point at which the edge line is met. At 1920 by
    // 1080 with length 100, a point at (2400, 540) gives 860 / 1440 and puts the arrow at (1820,
    // 540).
    f = std::fabs(c.x - edgeX) / std::fabs(p.x - c.x);
  } else {
    const float edgeY = p.y < 0 ? length : height - length;
    f = std::fabs(c.y - edgeY) / std::fabs(p.y - c.y);
  }
  out.position = {c.x + d.x * f, c.y + d.y * f};
  return out;
}

void UIGuidManager::Check() {
  engine::GameObject* arrow = arrows.get();
  PlayerCtr* hero = PlayerCtr::GetInstance;
  engine::Camera* camera = engine::Camera::main();
  if (!arrow || !hero || !camera) return;
  const engine::Vec3 screen = camera->WorldToScreenPoint(hero->GetPlayerEndPoint());
  const engine::Vec2 p{screen.x, screen.y};
  // prePos changes only when this test is passed, so slow drift adds up until it reaches one
  // pixel.
  if (engine::Vec2::Distance(p, prePos) < 1) return;
  prePos = p;
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  sereenangle = height / width;
  startpos = {width / 2, height / 2};
  dir = {p.x - startpos.x, p.y - startpos.y};
  const Placement place = Place(p, width, height, length);
  arrow->SetActive(place.shown);
  if (!place.shown) return;
  arrow->transform().SetLocalEulerAngles({0, 0, place.rotation});
  if (engine::GameObject* label = ZhongDian.get()) label->transform().SetEulerAngles({0, 0, 0});
  // Turned and placed before Bounds measures it; if there are no bounds, the arrow stays at this
  // spot.
  arrow->transform().SetPosition({place.position.x, place.position.y, 0});
  // Nearer the centre on the same line where the edge's spot lies on a HUD control.
  engine::Rect box;
  if (!UIArrowClearance::Bounds(*arrow, box)) return;
  const std::vector<engine::Rect>& controls = clearance_.Controls();
  const engine::Vec2 clear = UIArrowClearance::Clear(place.position, startpos, box, controls);
  arrow->transform().SetPosition({clear.x, clear.y, 0});
}

}  // namespace game
