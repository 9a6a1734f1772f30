// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Text;
}

namespace game {

/// Test scene: greets in green ("你好") on `TxtShow` when it first runs.
class CreateTiemap : public engine::Component {
 public:
  static constexpr const char* kGreeting = "<color=#7EB840>你好</color>";

  engine::Ref<engine::Text> TxtShow;

  void Start() override;
  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace game
