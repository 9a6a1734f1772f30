// SPDX-License-Identifier: MIT
#include "frame/DebugOverlay.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

constexpr int kOverlayOrder = 1000;  // above the panels' canvas

}  // namespace

void test::Update() {
  float dt = engine::Time::deltaTime();
  if (dt > 0) accum += engine::Time::timeScale() / dt;
  ++cnt;
  updateInterval -= dt;
  if (updateInterval < 0) {
    stringFps = std::to_string(std::lround(accum / static_cast<float>(cnt))) + " fps";
    updateInterval = 0.5f;
    cnt = 0;
    accum = 0;
  }
  if (auto* text = gameObject()->GetComponent<engine::Text>()) {
    int seen = SeenRoles ? SeenRoles() : 0;
    text->SetText(std::to_string(seen) + " " + stringFps);
  }
}

DebugOverlay* DebugOverlay::Create() {
  engine::GameObject* root = engine::GameObject::Create("DebugOverlay");
  engine::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(kOverlayOrder);
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1920, 1080};
  scaler->matchWidthOrHeight = 0.5f;

  engine::GameObject* fps = engine::GameObject::Create("Fps", root);
  auto* rect = fps->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetPivot({0, 1});
  rect->SetAnchoredPosition({16, -12});
  rect->SetSizeDelta({360, 56});
  auto* text = fps->AddComponent<engine::Text>();
  text->SetFontSize(40);
  text->SetColor({1, 1, 0.3f, 1});
  text->SetRaycastTarget(false);
  fps->AddComponent<test>();
  fps->SetActive(false);

  auto* overlay = root->AddComponent<DebugOverlay>();
  overlay->fps_ = fps;
  return overlay;
}

bool DebugOverlay::Shown() const { return fps_ && fps_->activeSelf(); }

void DebugOverlay::Toggle() {
  if (fps_) fps_->SetActive(!fps_->activeSelf());
}

void DebugOverlay::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::F3)) Toggle();
}

}  // namespace game
