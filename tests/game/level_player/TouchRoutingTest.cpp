// SPDX-License-Identifier: MIT
// A touch goes to what is under it: the HUD's pictures, the letterbox bars, panels over the level
// and the tapped spot on the map itself.
#include <string>
#include <vector>

#include "LevelPlayerFixture.h"
#include "app/ScriptInput.h"
#include "frame/UITipsPanel.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace dusk::test {
namespace {

using engine::KeyCode;
using engine::Vec2;
using game::RoleState;
using game::StartGameMoShi;

class TouchRouting : public LevelPlayer {
 protected:
  void SetUp() override {
    LevelPlayer::SetUp();
    EnterLevel(StartGameMoShi::ChuangGuan, 3);
  }
  void PlayFromHere() { StepSeconds(3.1); }  // the loading panel is gone
  void Tap(Vec2 at) {
    input().InjectPointerDown(at);
    StepFrames(1);
    input().InjectPointerUp(at);
    StepFrames(1);
  }
  Vec2 ScreenOf(Vec2 world) {
    engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  bool HeroSetOff() const { return hero->TargetPos || hero->Agent()->isMoving(); }
  engine::GameObject* Stick() { return engine::GameObject::Find("New Joystick"); }
};

// Something the player can see: a picture with a sprite or colour, or a text with letters.
bool Visible(engine::Graphic* g) {
  if (!g->isActiveAndEnabled() || g->color().a <= 0) return false;
  if (auto* text = dynamic_cast<engine::Text*>(g)) return !text->text().empty();
  return true;
}

TEST_F(TouchRouting, EveryPictureOfTheHudTakesTheTouchInsteadOfTheMap) {
  PlayFromHere();
  std::vector<engine::Graphic*> shown;
  for (auto* g : hud->gameObject()->GetComponentsInChildren<engine::Graphic>(false))
    if (Visible(g)) shown.push_back(g);
  ASSERT_GT(shown.size(), 20u);
  const std::string pause = "Pause";
  for (engine::Graphic* g : shown) {
    engine::GameObject* go = g->gameObject();
    if (go->name() == pause) continue;  // its tap pauses the level (tested with the pause)
    auto at = ScriptInput::ScreenCentre(go);
    ASSERT_TRUE(at) << go->name();
    Tap(*at);
    StepFrames(2);
    EXPECT_FALSE(HeroSetOff()) << "a tap on " << go->name() << " walked the hero";
    hero->TargetPos.reset();
  }
}

TEST_F(TouchRouting, APressOnTheLetterboxBarsDoesNothing) {
  PlayFromHere();
  int worldTaps = 0;
  input().onWorldPointerDown.Add(this, [&](Vec2) { ++worldTaps; });
  const Vec2 start = HeroAt();
  for (Vec2 bar : {Vec2{-40, 360}, Vec2{1300, 360}, Vec2{640, -20}, Vec2{640, 725}}) {
    Tap(bar);
    // A press in a bar that is released over the picture is no tap either.
    input().InjectPointerDown(bar);
    input().InjectPointerMove({640, 360});
    input().InjectPointerUp({640, 360});
    StepFrames(2);
  }
  StepSeconds(1);
  EXPECT_EQ(worldTaps, 0);
  EXPECT_FALSE(HeroSetOff());
  EXPECT_EQ(HeroAt(), start);
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  input().onWorldPointerDown.Remove(this);
}

TEST_F(TouchRouting, TheLoadingScreenKeepsTheKeysAndThePadFromWalkingTheHero) {
  const Vec2 start = HeroAt();
  input().InjectKeyDown(KeyCode::D);
  StepSeconds(1);
  input().InjectKeyUp(KeyCode::D);
  input().InjectAxis(engine::GamepadAxis::LeftX, 1);
  StepSeconds(1);
  input().InjectAxis(engine::GamepadAxis::LeftX, 0);
  StepFrames(2);
  ASSERT_TRUE(stack().Count() > 0) << "the loading panel is still up";
  EXPECT_NEAR(HeroAt().x, start.x, 0.01f);
  EXPECT_EQ(hero->roleState, RoleState::Idle);

  StepSeconds(1.2);  // the loading panel goes
  ASSERT_EQ(stack().Count(), 0u);
  input().InjectKeyDown(KeyCode::D);
  StepSeconds(0.5);
  input().InjectKeyUp(KeyCode::D);
  StepFrames(2);
  EXPECT_GT(HeroAt().x, start.x + 1.5f);
}

TEST_F(TouchRouting, AMessageBoxStopsAHeldStickAndTheKeys) {
  PlayFromHere();
  auto centre = ScriptInput::ScreenCentre(Stick());
  ASSERT_TRUE(centre);
  input().InjectPointerDown(*centre);
  input().InjectPointerMove(*centre + Vec2{80, 0});
  StepSeconds(0.3);
  ASSERT_EQ(hero->roleState, RoleState::Run);

  stack().Push(std::make_unique<game::UITipsPanel>("存档写不进去"));
  StepFrames(3);
  const Vec2 stopped = HeroAt();
  input().InjectPointerMove(*centre + Vec2{90, 10});  // still dragging under the box
  input().InjectKeyDown(KeyCode::W);
  StepSeconds(0.5);
  EXPECT_LT(Vec2::Distance(HeroAt(), stopped), 0.05f);
  EXPECT_EQ(Stick()->GetComponent<engine::Joystick>()->Direction(), Vec2{});
  EXPECT_EQ(hero->roleState, RoleState::Idle);
  input().InjectPointerUp(*centre + Vec2{90, 10});

  stack().Pop();  // the box goes: the held key walks again
  StepSeconds(0.5);
  input().InjectKeyUp(KeyCode::W);
  StepFrames(2);
  EXPECT_GT(HeroAt().y, stopped.y + 1);
}

TEST_F(TouchRouting, ATapOnAnUnwalkableSpotWalksToTheNearestReachablePoint) {
  PlayFromHere();
  const Vec2 start = HeroAt();
  ASSERT_LT(start.x, 2.f);                // Map3 starts by its west wall
  Tap(ScreenOf({start.x - 4, start.y}));  // beyond the wall, off the map
  StepSeconds(2);
  const Vec2 end = hero->Agent()->pathEnd();
  EXPECT_LT(end.x, start.x - 0.5f);
  EXPECT_LT(Vec2::Distance(HeroAt(), end), 0.1f);
  EXPECT_FALSE(hero->Agent()->isMoving());
  EXPECT_EQ(hero->roleState, RoleState::Idle);
}

TEST_F(TouchRouting, TheGatherButtonLooksPressedWhileHeld) {
  PlayFromHere();
  engine::GameObject* jiHe = hud->gameObject()->FindPath("BtnJiHe");
  auto* image = jiHe->GetComponent<engine::Image>();
  auto at = ScriptInput::ScreenCentre(jiHe);
  ASSERT_TRUE(at);
  const engine::Color normal = image->tint();
  input().InjectPointerDown(*at);
  StepFrames(2);
  EXPECT_EQ(image->tint(), engine::ColorBlock{}.pressedColor);
  input().InjectPointerUp(*at);
  StepFrames(1);
  EXPECT_EQ(image->tint(), normal);

  input().InjectButton(engine::GamepadButton::A, true);  // the pad's gather
  StepFrames(2);
  EXPECT_EQ(image->tint(), engine::ColorBlock{}.pressedColor);
  input().InjectButton(engine::GamepadButton::A, false);
  StepFrames(1);
  EXPECT_EQ(image->tint(), normal);
}

}  // namespace
}  // namespace dusk::test
