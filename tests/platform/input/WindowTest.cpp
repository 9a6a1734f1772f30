// SPDX-License-Identifier: MIT
#include <SDL.h>

#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

// The window backend on SDL's dummy video driver: real SDL events go through the input pump.
class WindowTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // SDL chooses its video driver when video starts, so the hint has to be set before the window
    // is opened.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    opened = engine().Service<engine::RenderSystem>().OpenWindow(1000, 1000, "test");
    // Skipping in SetUp also skips the test body, so nothing below runs without a window.
    if (!opened) GTEST_SKIP() << "SDL cannot open a dummy window here";
    engine().Service<engine::Input>();
  }
  // Other event types need no more than the type. SDL_PushEvent copies the event into its queue,
  // so a local is enough.
  void Push(Uint32 type, int x = 0, int y = 0) {
    SDL_Event ev{};
    ev.type = type;
    if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
      // Real button events name the window they belong to, so the pushed ones do too.
      ev.button.windowID =
          SDL_GetWindowID(engine().Service<engine::RenderSystem>().backend()->window());
      ev.button.button = SDL_BUTTON_LEFT;
      ev.button.x = x;
      ev.button.y = y;
      ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&ev);
  }
  bool opened = false;
};

TEST_F(WindowTest, TheWindowIsLetterboxedToSixteenByNineAndPumpsItsEvents) {
  auto& rs = engine().Service<engine::RenderSystem>();
  EXPECT_TRUE(rs.hasWindow());
  EXPECT_TRUE(engine().renderThisFrame);
  EXPECT_EQ(engine::Screen::width(), 1000);
  // 1000 * 9 / 16 is 562.5, cut to whole pixels.
  EXPECT_EQ(engine::Screen::height(), 562);

  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::CanvasScaler>()->uiScaleMode =
      engine::CanvasScaler::ScaleMode::ConstantPixelSize;
  canvas->AddComponent<engine::Canvas>();
  auto* go = engine::GameObject::Create("Button", canvas);
  go->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
  go->AddComponent<engine::Image>()->SetColor({1, 0, 0, 1});
  int clicks = 0;
  go->AddComponent<engine::Button>()->onClick.Add(nullptr, [&] { ++clicks; });

  // SDL reports window pixels, top-down and letterboxed; the button is at the logical centre.
  int wx = 0, wy = 0;
  // (500, 281) is the middle of the 1000 by 562 logical area. The mouse events need window pixels,
  // so SDL converts the point.
  SDL_RenderLogicalToWindow(rs.backend()->renderer(), 500, 281, &wx, &wy);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(rs.backend()->window(), &ww, &wh);
  EXPECT_EQ(ww, 1000);
  EXPECT_EQ(wh, 1000);
  // The bars share 1000 - 562 = 438 pixels, about 219 each, which puts the centre near y = 500,
  // well past 431.
  EXPECT_GT(wy, 281 + 150);  // below the top bar
  Push(SDL_MOUSEBUTTONDOWN, wx, wy);
  Push(SDL_MOUSEBUTTONUP, wx, wy);
  StepFrames(1);
  EXPECT_EQ(clicks, 1);

  auto file = dataDir() / "window.png";
  ASSERT_TRUE(rs.SaveScreenshot(file));
  EXPECT_TRUE(std::filesystem::exists(file));

  // Takes the path of a real window close, through SDL's queue and the input pump.
  Push(SDL_QUIT);
  StepFrames(1);
  EXPECT_TRUE(rs.windowClosed());
  EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
}  // namespace dusk::test
