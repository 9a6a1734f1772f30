// SPDX-License-Identifier: MIT
#include "frame/DebugOverlay.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace game {

std::function<int()> test::SeenRoles;

static engine::StaticReset resetDebugOverlay{[] { test::SeenRoles = nullptr; }};

void test::Update() {
  float dt = engine::Time::deltaTime();
  if (dt > 0) accum += engine::Time::timeScale() / dt;
  ++cnt;
  updateInterval -= dt;
  if (updateInterval < 0) {
    stringFps = std::to_string(static_cast<int>(accum / static_cast<float>(cnt))) + " fps";
    updateInterval = 0.5f;
    cnt = 0;
    accum = 0;
  }
  if (auto* text = gameObject()->GetComponent<engine::Text>()) {
    int seen = SeenRoles ? SeenRoles() : 0;
    text->SetText(std::to_string(seen) + " " + stringFps);
  }
}

}  // namespace game
