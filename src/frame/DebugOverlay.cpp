// SPDX-License-Identifier: MIT
#include "frame/DebugOverlay.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

// Builds a small strip of text over the game and keeps its numbers current. Create makes a root
// object that outlives scene loads and hangs the strip and its label below it. The component on
// the label averages the frame rate and asks the SeenRoles callback for a count, while the one on
// the root reads F3 and switches the strip on or off.
constexpr int kOverlayOrder = 1000;  // above the panels' canvas
constexpr const char* kSeenLabel = "视野内角色 ";
constexpr const char* kRateLabel = "帧率 ";

}  // namespace

std::function<int()> test::SeenRoles;

// With the callback emptied, the label shows 0 roles until SeenRoles is set again.
static engine::StaticReset resetDebugOverlay{[] { test::SeenRoles = nullptr; }};

void test::Update() {
  // Real frames, so the rate still shows while the game is paused.
  float dt = engine::Time::unscaledDeltaTime();
  // Sums the rate of each frame, so the result is the mean of rates: frames of 0.01 s and 0.03 s
  // give (100 + 33.3) / 2, shown as 67 fps. A frame of zero length adds nothing but is still
  // counted.
  if (dt > 0) accum += 1 / dt;
  ++cnt;
  updateInterval -= dt;
  if (updateInterval < 0) {
    stringFps = std::to_string(std::lround(accum / static_cast<float>(cnt))) + " fps";
    updateInterval = 0.5f;
    cnt = 0;
    accum = 0;
  }
  // Runs on every update, so the role count is fresh even though the rate changes only about twice
  // a second.
  if (auto* text = gameObject()->GetComponent<engine::Text>()) {
    int seen = SeenRoles ? SeenRoles() : 0;
    // Each number with its label: the roles in the hero's sight, then the frame rate.
    text->SetText(std::string(kSeenLabel) + std::to_string(seen) + "　" + kRateLabel +
                  (stringFps.empty() ? std::string("—") : stringFps));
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

  // A dark strip at the bottom centre, clear of the HUD's corners.
  engine::GameObject* fps = engine::GameObject::Create("Fps", root);
  auto* rect = fps->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 0}, {0.5f, 0});
  rect->SetPivot({0.5f, 0});
  // With anchor and pivot both at the bottom centre, the strip spans 12 to 68 units above the
  // screen edge.
  rect->SetAnchoredPosition({0, 12});
  rect->SetSizeDelta({540, 56});
  auto* strip = fps->AddComponent<engine::Image>();
  strip->SetColor({0, 0, 0, 0.55f});
  strip->SetRaycastTarget(false);
  engine::GameObject* label = engine::GameObject::Create("Text", fps);
  auto* labelRect = label->AddComponent<engine::RectTransform>();
  labelRect->SetAnchors({0, 0}, {1, 1});
  labelRect->SetSizeDelta({0, 0});
  labelRect->SetAnchoredPosition({0, 0});
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(32);
  text->SetColor({1, 1, 0.4f, 1});
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  label->AddComponent<test>();
  fps->SetActive(false);

  // Sits on the root because Toggle deactivates the strip, and the key must still be read while
  // that is hidden.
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
