// SPDX-License-Identifier: MIT
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiComponents.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Vec2;

// Injects key, pointer, focus and quit events and checks what Input, the UI and the engine report
// afterwards. Injected events wait for the next frame, so the tests inject, step and then read. A
// pointer press is offered to the UI first and reaches onWorldPointerDown only when it hits
// nothing there. The fixture registers the UI components and opens a 320 by 180 offscreen target,
// which fixes the coordinates the tests use.
class InputTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterUiComponents(engine().registry());
    ASSERT_TRUE(engine().Service<engine::RenderSystem>().OpenOffscreen(320, 180));
  }
  Input& input() { return engine().Service<Input>(); }
  /// A canvas at one unit per pixel with a button over the left half of the screen.
  engine::Button* LeftButton(int* clicks) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::CanvasScaler>()->uiScaleMode =
        engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    canvas->AddComponent<engine::Canvas>();
    auto* go = GameObject::Create("Button", canvas);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({160, 180});
    // Positions count from the canvas centre: 160 units wide around -80 spans -160 to 0, which is
    // screen x 0 to 160.
    rt->SetAnchoredPosition({-80, 0});
    go->AddComponent<engine::Image>();
    auto* b = go->AddComponent<engine::Button>();
    // The button keeps the counter's address, so the caller's variable must live as long as clicks
    // can arrive.
    b->onClick.Add(nullptr, [clicks] { ++*clicks; });
    return b;
  }
};

TEST_F(InputTest, KeysAreDownForOneFrameAndHeldUntilReleased) {
  input().InjectKeyDown(KeyCode::Escape);
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));  // delivered at the next frame
  StepFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::BackPressed());
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  StepFrames(1);
  // The down edge lasts one frame, while the held state goes on until the key is released.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  input().InjectKeyUp(KeyCode::Escape);
  StepFrames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  StepFrames(1);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  // A second down while held is no new press.
  input().InjectKeyDown(KeyCode::W);
  input().InjectKeyDown(KeyCode::W);
  StepFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  StepFrames(1);
  // Held keys repeat their down event on real keyboards; only the first may count as a press.
  input().InjectKeyDown(KeyCode::W);
  StepFrames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  // SDL's key codes for letters are their lower-case ASCII values.
  EXPECT_EQ(engine::KeyCodeFromSdl('w'), KeyCode::W);
  EXPECT_EQ(engine::KeyCodeFromSdl(27), KeyCode::Escape);
}

TEST_F(InputTest, ClicksOnTheUiNeverFallThroughToTheWorld) {
  int clicks = 0;
  LeftButton(&clicks);
  std::vector<Vec2> world;
  input().onWorldPointerDown.Add(this, [&](Vec2 p) { world.push_back(p); });
  // Press and release arrive in the same frame and still make one click.
  input().InjectClick({40, 90});
  StepFrames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(world.empty());
  EXPECT_TRUE(Input::IsPointerOverUI());
  // x = 250 lies right of the button's edge at 160, so this press goes to the world.
  input().InjectPointerDown({250, 90});
  StepFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vec2{250, 90}));
  EXPECT_FALSE(Input::IsPointerOverUI());
  // Holds the second press alone, which shows that the earlier click on the button was not passed
  // on.
  EXPECT_EQ(world, (std::vector<Vec2>{{250, 90}}));
  input().InjectPointerUp({250, 90});
  StepFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, LosingFocusIsReportedAndReleasesEverythingHeld) {
  int clicks = 0;
  LeftButton(&clicks);
  std::vector<bool> focus;
  input().onFocusChanged.Add(this, [&](bool f) { focus.push_back(f); });
  input().InjectKeyDown(KeyCode::A);
  input().InjectPointerDown({40, 90});
  StepFrames(1);
  input().InjectFocus(false);
  StepFrames(1);
  EXPECT_EQ(focus, (std::vector<bool>{false}));
  EXPECT_FALSE(engine().focused);
  // Losing focus looks like a normal release, so code waiting for the key to come up isn't left
  // hanging.
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_FALSE(engine().Service<engine::EventSystem>().pointerHeld());
  // The release after coming back is no click: the press was cancelled.
  input().InjectFocus(true);
  // Lies over the button, so only the cancelled press keeps it from counting as a click.
  input().InjectPointerUp({40, 90});
  StepFrames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  EXPECT_TRUE(engine().focused);
}

TEST_F(InputTest, ClosingTheWindowAsksTheEngineToQuit) {
  EXPECT_FALSE(engine().quitRequested());
  input().InjectQuit();
  StepFrames(1);
  EXPECT_TRUE(engine().quitRequested());
  // One quit event sets both the engine's request and the render system's closed flag.
  EXPECT_TRUE(engine().Service<engine::RenderSystem>().windowClosed());
}

}  // namespace
}  // namespace dusk::test
