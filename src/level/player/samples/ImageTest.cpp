// SPDX-License-Identifier: MIT
#include "level/player/samples/ImageTest.h"

#include <cstdio>

#include "level/player/UIArrow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace game {

// Logs the canvas size less its own rectangle once, then keeps turning its object by the angle
// UIArrow::AngleOf gives for two marker objects.
void ImageTest::Fields(engine::FieldVisitor& f) {
  f("Image", Image);
  f("Square", Square);
  f("Square1", Square1);
}

void ImageTest::Start() {
  // An unset Image falls back to the rectangle on this object.
  if (!Image) Image = engine::RectTransform::Of(gameObject());
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  engine::RectTransform* area = canvas ? engine::RectTransform::Of(canvas) : nullptr;
  if (!Image || !area) return;
  const engine::Vec2 own = Image->size();
  const engine::Vec2 whole = area->size();
  char line[32];
  std::snprintf(line, sizeof line, "%g", whole.x - own.x);
  // A canvas 1920 wide and a rectangle 100 wide log 1820.
  engine::Log::Info(line);
  std::snprintf(line, sizeof line, "%g", whole.y - own.y);
  engine::Log::Info(line);
}

void ImageTest::FixedUpdate() {
  if (!Square || !Square1) return;
  const engine::Vec3 from = Square->transform().position();
  const engine::Vec3 to = Square1->transform().position();
  // Target minus start gives the direction from Square to Square1; z plays no part.
  m_fireAngle = UIArrow::AngleOf({to.x - from.x, to.y - from.y});
  transform().SetLocalEulerAngles({0, 0, m_fireAngle});
}

}  // namespace game
