// SPDX-License-Identifier: MIT
// The desktop's keys and a game controller in a level, and the frame-rate overlay.
#include "LevelPlayerFixture.h"
#include "frame/DebugOverlay.h"
#include "frame/UIGameSuspend.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/nav/NavAgent.h"
#include "platform/ui/Text.h"

namespace dusk::test {
namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::KeyCode;
using game::StartGameMoShi;

// Feeds keys, pad buttons and stick axes into a running stage and looks at what they change: the
// time scale, the panel stack, the hero's position and the HUD's switches. SetUp waits for the
// loading panel to go, because P does nothing while another panel is up. The food timer serves as
// a probe for whether game time is running.
class DesktopControls : public LevelPlayer {
 protected:
  void SetUp() override {
    LevelPlayer::SetUp();
    EnterLevel(StartGameMoShi::ChuangGuan, 3);
    StepSeconds(3.1);  // the loading panel is gone
  }
  bool Paused() {
    // Both conditions count: time can stand still without the pause panel, as a test below
    // arranges.
    return engine::Time::timeScale() == 0 &&
           dynamic_cast<game::UIGameSuspend*>(stack().Top()) != nullptr;
  }
  void Button(GamepadButton b) {
    // The release gets a frame of its own, so that a second call with the same button is a new
    // press, as the two Start presses need.
    input().InjectButton(b, true);
    StepFrames(1);
    input().InjectButton(b, false);
    StepFrames(1);
  }
};

TEST_F(DesktopControls, PPausesAndResumesAndEscapeStaysTheBackKey) {
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(engine::Time::timeScale(), 1);

  PressKey(KeyCode::P);
  ASSERT_TRUE(Paused());
  // Frames keep running during the pause, but this timer must stand exactly still and move again
  // after the second P.
  const float food = hero->TimeReDuceFood;
  StepSeconds(1);
  EXPECT_EQ(hero->TimeReDuceFood, food);
  PressKey(KeyCode::P);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(stack().Count(), 0u);
  StepFrames(2);
  EXPECT_GT(hero->TimeReDuceFood, food);
}

TEST_F(DesktopControls, PDoesNotPauseBehindAPanelNorResumeAnotherOne) {
  stack().Push(std::make_unique<game::UISceneLoading>());  // e.g. leaving a room
  StepFrames(1);
  PressKey(KeyCode::P);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(stack().Count(), 1u);
  stack().Pop();
  StepFrames(1);

  // With time frozen and no panel open, P must neither start time again nor open the pause panel.
  engine::Time::SetTimeScale(0);  // frozen by something else (the level end, say)
  PressKey(KeyCode::P);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(stack().Count(), 0u);
  engine::Time::SetTimeScale(1);
}

TEST_F(DesktopControls, APadWalksTheHeroAndPressesTheHudButtons) {
  const engine::Vec2 start = HeroAt();
  input().InjectAxis(GamepadAxis::LeftX, 1);
  input().InjectAxis(GamepadAxis::LeftY, 0.1f);  // inside the dead zone on its own
  StepSeconds(0.5);
  auto* stick = engine::GameObject::Find("New Joystick")->GetComponent<engine::Joystick>();
  EXPECT_GT(stick->Direction().x, 0.9f);  // the on-screen thumb shows the pad's push
  // With both axes at 0.1 the push is about 0.14 long, which the dead zone still swallows.
  input().InjectAxis(GamepadAxis::LeftX, 0.1f);
  StepFrames(2);
  EXPECT_EQ(stick->Direction(), engine::Vec2{});  // back inside the dead zone: centred
  // Half a second at 4 units a second is 2 units; the margin of 0.25 leaves room for the frames
  // around the push.
  EXPECT_NEAR(HeroAt().x - start.x, 4 * 0.5f, 0.25f);

  Button(GamepadButton::X);
  EXPECT_FALSE(hud->IsJinZan);
  EXPECT_FALSE(hero->GetCurrentIsJinZhan());

  auto* member = AddMember("Survivor", 100);
  // Injected directly, not through Button, because gathering lasts only while A is held and Button
  // lets go after one frame.
  input().InjectButton(GamepadButton::A, true);
  StepFrames(2);
  EXPECT_TRUE(member->IsJiHe);
  input().InjectButton(GamepadButton::A, false);
  StepFrames(1);
  EXPECT_FALSE(member->IsJiHe);

  Button(GamepadButton::Start);
  EXPECT_TRUE(Paused());
  Button(GamepadButton::Start);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(stack().Count(), 0u);
}

TEST_F(DesktopControls, F3ShowsAndHidesTheFrameRateOverAnyScene) {
  engine::Ref<game::DebugOverlay> overlay(game::DebugOverlay::Create());
  EXPECT_FALSE(overlay->Shown());
  PressKey(KeyCode::F3);
  EXPECT_TRUE(overlay->Shown());
  StepSeconds(0.6);
  auto* fps = overlay->gameObject()->FindPath("Fps/Text")->GetComponent<engine::Text>();
  EXPECT_EQ(fps->text(), "视野内角色 0　帧率 60 fps");  // each number with its label

  PressKey(KeyCode::P);  // paused, the frames still count
  StepSeconds(0.6);
  // Only the ending is compared, so the number of roles in view does not matter here.
  EXPECT_TRUE(fps->text().ends_with(" 60 fps")) << fps->text();
  PressKey(KeyCode::P);

  // The overlay has to outlive the level scene and stay switched on in the next one.
  ASSERT_TRUE(engine().LoadSceneNow("LobbyScene"));
  StepFrames(2);
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(overlay->Shown());
  PressKey(KeyCode::F3);
  EXPECT_FALSE(overlay->Shown());
}

}  // namespace
}  // namespace dusk::test
