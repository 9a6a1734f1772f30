// SPDX-License-Identifier: MIT
#include <cmath>

#include "LevelPlayerFixture.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace dusk::test {
namespace {

using game::RoleState;
using game::StartGameMoShi;

class Walking : public LevelPlayer {
 protected:
  void SetUp() override {
    LevelPlayer::SetUp();
    EnterLevel(StartGameMoShi::ChuangGuan, 3);
    StepSeconds(3.1);  // the loading panel is gone
  }
  // The two extra frames let the release take effect, so a check made right after this sees the
  // hero without the key.
  void Hold(engine::KeyCode key, double seconds) {
    input().InjectKeyDown(key);
    StepSeconds(seconds);
    input().InjectKeyUp(key);
    StepFrames(2);
  }
  // The facing is kept as a turn of the body alone: 0 looks left, 180 looks right.
  float BodyYaw() { return hero->Body()->transform().localEulerAngles().y; }
};

TEST_F(Walking, TheHeroTemplateHasItsPartsAndTwoPlayerColliders) {
  engine::GameObject* go = hero->gameObject();
  EXPECT_EQ(go->tag(), "Player");
  int playerColliders = 0;
  for (auto* c : go->GetComponentsInChildren<engine::Collider2D>(true))
    if (c->gameObject()->CompareTag("Player")) ++playerColliders;
  EXPECT_EQ(playerColliders, 2);
  auto* rb = go->GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->bodyType, engine::RigidbodyType2D::Dynamic);
  EXPECT_EQ(rb->gravityScale, 0);
  for (const char* path :
       {"Body", "Body/HandPoint/ZombieAttackArea", "Body/HandPoint/HumanWeaponPoint",
        "Body/HandPoint/HumanYuanChengWeaponPoint", "HPBox", "VisualField", "YingZi"})
    EXPECT_NE(go->FindPath(path), nullptr) << path;
  // By default a path ends at the attack reach; a tap on the ground has to get round this to end
  // on the spot itself.
  EXPECT_FLOAT_EQ(hero->Agent()->stoppingDistance, hero->palyerAttackRange);
  EXPECT_FLOAT_EQ(hero->CurrentHp, hero->MaxHP);
  EXPECT_FLOAT_EQ(hero->playerAttackSpeed, 1.f);  // hero 10001 attacks once a second
  EXPECT_EQ(hero->BodyAnim()->AnimationName(), "stand");
}

TEST_F(Walking, TheStickWalksTheHeroAndTheWallHoldsIt) {
  const engine::Vec2 start = HeroAt();
  ASSERT_LT(start.x, 2.f);  // Map3 starts by its west wall

  input().InjectKeyDown(engine::KeyCode::A);
  StepSeconds(0.5);
  EXPECT_EQ(hero->roleState, RoleState::Run);
  EXPECT_EQ(hero->BodyAnim()->AnimationName(), "walk");
  EXPECT_FLOAT_EQ(BodyYaw(), 0);  // unrotated: facing left
  StepSeconds(1.5);               // 8 units of walking, far more than the way to the wall
  input().InjectKeyUp(engine::KeyCode::A);
  StepFrames(2);

  // Without the wall, 8 units of walking from a start below 2 would end below -6. Staying above
  // 0.1 shows that the wall held, and the next check that the hero did walk at least half a unit
  // first.
  EXPECT_GT(HeroAt().x, 0.1f);
  EXPECT_LT(HeroAt().x, start.x - 0.5f);
  EXPECT_NEAR(HeroAt().y, start.y, 0.05f);
  EXPECT_EQ(hero->roleState, RoleState::Idle);
  EXPECT_EQ(hero->BodyAnim()->AnimationName(), "stand");
}

TEST_F(Walking, TheStickTurnsTheHeroAndTheCameraFollows) {
  const engine::Vec2 start = HeroAt();
  Hold(engine::KeyCode::D, 0.5);
  // Half a second at 4 units a second is 2 units; the slack covers the frames at either end.
  EXPECT_NEAR(HeroAt().x - start.x, 4 * 0.5f, 0.25f);  // 4 units a second
  EXPECT_FLOAT_EQ(BodyYaw(), 180);                     // turned to face right
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(BodyYaw(), 180);  // a centred stick keeps the facing
  engine::Vec3 cam = engine::Camera::main()->transform().position();
  // The camera takes the hero's x and y but keeps its own depth.
  EXPECT_NEAR(cam.x, HeroAt().x, 0.01f);
  EXPECT_NEAR(cam.y, HeroAt().y, 0.01f);
  EXPECT_FLOAT_EQ(cam.z, -10);
}

TEST_F(Walking, ATapOnTheWorldWalksTheHeroThereOnItsOwn) {
  const engine::Vec2 start = HeroAt();
  engine::Camera* cam = engine::Camera::main();
  // Clicks are given in screen pixels, so the world point goes through the camera. Convert it
  // before the hero moves: the camera follows, and the same world point would then lie on another
  // pixel.
  const engine::Vec3 screen = cam->WorldToScreenPoint({start.x + 6, start.y, 0});
  input().InjectClick({screen.x, screen.y});
  StepFrames(2);
  EXPECT_TRUE(hero->Agent()->isMoving());
  EXPECT_EQ(hero->roleState, RoleState::Run);
  EXPECT_FLOAT_EQ(BodyYaw(), 180);

  // Covering 6 units in this time takes 2.4 units a second or more; at the keys' 4 it needs 1.5
  // seconds.
  StepSeconds(2.5);
  // It stops on the spot itself (not its reach short of it) and stands.
  EXPECT_FALSE(hero->Agent()->isMoving());
  // The tolerance tells the two stopping rules apart: halting at the reach of 1.5 would leave the
  // hero near start.x + 4.5.
  EXPECT_NEAR(HeroAt().x, start.x + 6, 0.1f);
  EXPECT_NEAR(HeroAt().y, start.y, 0.1f);
  EXPECT_EQ(hero->roleState, RoleState::Idle);
  EXPECT_FALSE(hero->TargetPos);
  // Walking to a zombie still stops at the attack reach.
  EXPECT_FLOAT_EQ(hero->palyerAttackRange, 1.5f);
}

TEST_F(Walking, TheStickOverridesAPath) {
  const engine::Vec2 start = HeroAt();
  engine::Camera* cam = engine::Camera::main();
  // Far enough that the hero is still on its way after the ten frames below, or there would be no
  // path to override.
  const engine::Vec3 screen = cam->WorldToScreenPoint({start.x + 8, start.y, 0});
  input().InjectClick({screen.x, screen.y});
  StepFrames(10);
  ASSERT_TRUE(hero->Agent()->isMoving());
  Hold(engine::KeyCode::W, 0.3);
  // The path is dropped, not paused: after the key is up the hero must not set off for the tapped
  // point again.
  EXPECT_FALSE(hero->Agent()->isMoving());
  StepSeconds(1);
  const engine::Vec2 stopped = HeroAt();
  StepSeconds(0.5);
  // Compared exactly, since a hero with neither key nor path should not drift at all.
  EXPECT_EQ(HeroAt(), stopped);
}

TEST_F(Walking, ATapOnTheHudDoesNotWalk) {
  const engine::Vec2 start = HeroAt();
  // The button lies over the map, so a click that fell through it would count as a tap on the
  // ground and start a walk.
  ASSERT_TRUE(Click("GameUI/BtnJiHe"));
  StepSeconds(0.5);
  EXPECT_EQ(HeroAt(), start);
}

}  // namespace
}  // namespace dusk::test
