// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <string>

#include "BenchGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// One drawn frame on the offscreen backend (1280 x 720): 2,000 sprites spread over the view and
// 500 UI elements (images in rows of panels, one in five a text label).
void BM_RenderFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine engine(bench::SeededOptions());
  auto& rs = engine.Service<engine::RenderSystem>();
  if (!rs.OpenOffscreen(1280, 720)) {
    state.SkipWithError("no offscreen target");
    return;
  }
  auto* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>()->SetOrthographicSize(10);
  engine::GameObject::Create("Global Light 2D")
      ->AddComponent<engine::Light2D>()
      ->SetColor({0.6f, 0.6f, 0.7f, 1});
  engine::Sprite sprite = engine::Sprite::Load("EngineTest/Arrow");
  const int sprites = static_cast<int>(state.range(0));
  for (int i = 0; i < sprites; ++i) {
    auto* go = engine::GameObject::Create("s");
    // With 2,000 sprites this is a grid of 50 by 40, from x = -17 to 49 * 0.7 - 17 = 17.3 and from
    // y = -10 to 39 * 0.5 - 10 = 9.5. More sprites add rows upwards, not columns.
    go->transform().SetPosition(
        {static_cast<float>(i % 50) * 0.7f - 17, static_cast<float>(i / 50) * 0.5f - 10, 0});
    // Neighbours differ by one degree, so sprites in a row do not share a rotation.
    go->transform().SetLocalEulerAngles({0, 0, static_cast<float>(i % 360)});
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(sprite);
    // Seven orders alternate from sprite to sprite, so the drawing order differs from the order of
    // creation.
    sr->SetSortingOrder(i % 7);
  }
  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  const int elements = static_cast<int>(state.range(1));
  engine::GameObject* panel = nullptr;
  for (int i = 0; i < elements; ++i) {
    // A new panel for every 25 elements: 500 make 20 panels, from y = 500 down to 500 - 19 * 52 =
    // -488. It runs at i = 0 too, so the elements below have a parent from the start.
    if (i % 25 == 0) {
      panel = engine::GameObject::Create("Panel", canvas);
      auto* rt = panel->AddComponent<engine::RectTransform>();
      rt->SetSizeDelta({1800, 48});
      rt->SetAnchoredPosition({0, 500 - static_cast<float>(i / 25) * 52});
    }
    auto* go = engine::GameObject::Create("e", panel);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({64, 40});
    // Centres run from -840 to 24 * 70 - 840 = 840; with half an element's width, 32, the row
    // stays inside the panel's 1800.
    rt->SetAnchoredPosition({static_cast<float>(i % 25) * 70 - 840, 0});
    // Five labels to a panel, 100 in all. Each text is different, but they share two characters
    // and the ten digits.
    if (i % 5 == 4) {
      auto* t = go->AddComponent<engine::Text>();
      t->SetText("第" + std::to_string(i) + "天");
      t->SetFontSize(24);
    } else {
      auto* img = go->AddComponent<engine::Image>();
      img->SetSprite(sprite);
    }
  }
  // Without this untimed frame the first iteration would carry that one-off cost.
  rs.RenderFrame();  // first frame: textures and glyphs are made
  for (auto _ : state) rs.RenderFrame();
  // The counters describe the last frame drawn, not a sum over the iterations.
  state.counters["renderers"] = rs.lastFrame().renderersDrawn;
  state.counters["drawCalls"] = rs.lastFrame().drawCalls;
  state.counters["graphics"] = engine.Service<engine::CanvasSystem>().graphicsDrawn();
}
BENCHMARK(BM_RenderFrame)->Args({2000, 500})->Unit(benchmark::kMillisecond);

}  // namespace
