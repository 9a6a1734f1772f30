// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

/// Test scene for the exit arrow's arithmetic: when it first runs it logs the width and the
/// height of the area its rectangle may stand in within the canvas "Canvas" (the canvas less its
/// own size); at every physics step it turns itself from `Square` towards `Square1`.
class ImageTest : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> Image;
  engine::Ref<engine::GameObject> Square;
  engine::Ref<engine::GameObject> Square1;
  float m_fireAngle = 0;

  void Start() override;
  void FixedUpdate() override;
  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace game
