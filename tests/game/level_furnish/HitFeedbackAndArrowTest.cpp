// SPDX-License-Identifier: MIT
// Hit feedback (the hurt flash, the blood mark's return to the pool) and the HUD's exit arrow.
#include <string>

#include "FurnishFixture.h"
#include "frame/CommonText.h"
#include "frame/LoadedObject.h"
#include "level/player/UIArrow.h"
#include "level/player/UIArrowClearance.h"
#include "level/roles/ModelHurtFlashEffect.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace dusk::test {
namespace {

// Checks what a blow and the exit arrow do on the screen of a live stage. The hit tests strike a
// zombie or call its flash component directly and read the skeleton's fill phase, 1 for coloured
// and 0 for normal, while the blood mark is followed through the role manager's pool. The arrow
// tests swap the arrow's two ends for objects of their own, so that the direction is known, and
// check its angle, its place and its distance from the hero's head icon. The arrow needs a stepped
// frame after its ends move, whereas the flash colours at once.
class HitFeedback : public FurnishLevel {
 protected:
  game::RoleControl* Zombie(int id) {
    engine::GameObject* go =
        engine::Instantiate(*game::LoadedObject::getObject(std::to_string(id)));
    go->transform().SetPosition({30, 30, 0});
    auto* role = game::RoleControl::Of(go);
    role->SetRoleTagAndLayer(game::CommonText::Enemy, id);
    return role;
  }
  static float Phase(game::RoleControl* role) { return role->bodyAnim->fillPhase(); }
  static game::ModelHurtFlashEffect* FlashOf(game::RoleControl* role) {
    return role->body->GetComponent<game::ModelHurtFlashEffect>();
  }
};

TEST_F(HitFeedback, ABlowFlashesTheFigureForOneFrameAndKeepsItsOtherValues) {
  game::RoleControl* zombie = Zombie(5002);
  ASSERT_NE(FlashOf(zombie), nullptr);
  engine::MaterialPropertyBlock block;
  // Reading the block before writing it back changes only this one value. The flash must do
  // likewise: if it wrote a fresh block, the 0.5 checked at the end would be lost.
  zombie->bodyAnim->GetPropertyBlock(block);
  block.SetFloat("_Outline", 0.5f);
  zombie->bodyAnim->SetPropertyBlock(block);

  zombie->EnemyHit(nullptr, 1);
  EXPECT_FLOAT_EQ(Phase(zombie), 1) << "coloured at once";
  EXPECT_EQ(zombie->bodyAnim->fillColor(), engine::Color::White());
  StepFrames(1);
  EXPECT_FLOAT_EQ(Phase(zombie), 0) << "one frame later the figure is back";
  // Five more frames would reveal a second flash or a colour that returns late.
  StepFrames(5);
  EXPECT_FLOAT_EQ(Phase(zombie), 0);
  zombie->bodyAnim->GetPropertyBlock(block);
  EXPECT_FLOAT_EQ(block.GetFloat("_Outline"), 0.5f);
}

TEST_F(HitFeedback, ANegativeCountFlashesOnceAndZeroNotAtAll) {
  game::RoleControl* zombie = Zombie(5002);
  game::ModelHurtFlashEffect* flash = FlashOf(zombie);
  flash->flashCount = 0;
  flash->Flash();
  EXPECT_FLOAT_EQ(Phase(zombie), 0);
  flash->flashCount = -3;
  flash->Flash();
  // The negative count is replaced in the field itself, so it reads as the default after the call
  // and no longer as -3.
  EXPECT_EQ(flash->flashCount, game::ModelHurtFlashEffect::DefaultFlashCount);
  int coloured = 0;
  for (int frame = 0; frame < 10; ++frame) {
    // Read before the step, so the colour set by Flash() itself counts as the first of the ten
    // frames.
    if (Phase(zombie) > 0) ++coloured;
    StepFrames(1);
  }
  EXPECT_EQ(coloured, 1);
}

TEST_F(HitFeedback, ABloodMarkGoesBackToThePoolTwelveSecondsAfterEachShowing) {
  game::RoleManage* manage = game::RoleManage::Inst;
  engine::GameObject* mark = manage->GetObjGameObject("Role/Xue");
  ASSERT_NE(mark, nullptr);
  hero->SetTransormInfo(mark);
  // The request at the end of the first pass hands the same mark out again and so starts the
  // second showing, which the next pass times. Each pass looks at 11.8 and 12.2 seconds, on either
  // side of the twelve.
  for (int showing = 0; showing < 2; ++showing) {
    StepSeconds(11.8);
    EXPECT_TRUE(mark->activeSelf()) << showing;
    StepSeconds(0.4);
    EXPECT_FALSE(mark->activeSelf()) << showing;
    EXPECT_EQ(mark->parent(), manage->gameObject());
    EXPECT_EQ(manage->GetObjGameObject("Role/Xue"), mark) << "the free mark is handed out again";
  }
}

class ExitArrow : public FurnishLevel {
 protected:
  void SetUp() override {
    FurnishLevel::SetUp();
    arrow = hud->gameObject()->FindPath("UIArrow")->GetComponent<game::UIArrow>();
    ASSERT_NE(arrow, nullptr);
    // The scene's own ends are kept before they are replaced, since the last test checks how the
    // scene had set them.
    sceneTarget = arrow->target.get();
    sceneSelf = arrow->Self.get();
    from = engine::GameObject::Create("From");
    to = engine::GameObject::Create("To");
    from->transform().SetPosition(hero->transform().position());
    arrow->Self = from;
    arrow->target = to;
  }
  void TargetAt(engine::Vec2 offset) {
    const engine::Vec3 at = from->transform().position();
    to->transform().SetPosition({at.x + offset.x, at.y + offset.y, 0});
    StepFrames(1);
  }
  float Turn() const { return arrow->arrow->transform().localEulerAngles().z; }
  game::UIArrow* arrow = nullptr;
  engine::GameObject* from = nullptr;
  engine::GameObject* to = nullptr;
  engine::GameObject* sceneTarget = nullptr;
  engine::GameObject* sceneSelf = nullptr;
};

TEST_F(ExitArrow, PointsFromSelfToTheTarget) {
  ASSERT_TRUE(arrow->gameObject()->activeInHierarchy());
  // Angles are degrees counter-clockwise from the right, whatever the distance: straight up gives
  // 90 and (-5, 5) gives 135. Straight down reads as -90 on the transform but as 270 in
  // m_fireAngle.
  TargetAt({40, 0});
  EXPECT_NEAR(Turn(), 0, 1e-3);
  TargetAt({0, 30});
  EXPECT_NEAR(Turn(), 90, 1e-3);
  TargetAt({0, -30});
  EXPECT_NEAR(Turn(), -90, 1e-3);
  EXPECT_NEAR(arrow->m_fireAngle, 270, 1e-3) << "stored within 0..360";
  TargetAt({-5, 5});
  EXPECT_NEAR(Turn(), 135, 1e-3);
}

TEST_F(ExitArrow, AFarTargetUpAndLeftAimsAtTheTopLeftCornerAndStopsShortOfTheHeroesHead) {
  // Its rule puts it in the top-left corner of the screen shrunk by half its size.
  EXPECT_EQ(game::UIArrow::Place({-5000, 5000}, {60, 80}, {1280, 720}), (engine::Vec2{60, 640}));

  TargetAt({-200, 200});
  engine::Camera* cam = engine::Camera::main();
  const engine::Vec2 screen{static_cast<float>(cam->pixelWidth()),
                            static_cast<float>(cam->pixelHeight())};
  // The corner is worked out from the arrow's real size and the camera's pixels, so the check
  // holds at other resolutions. Y counts upwards, which puts the top-left centre at half the width
  // and the screen height less half the arrow's height.
  const engine::Rect own = arrow->rectTrans->worldRect();
  const engine::Vec2 corner =
      game::UIArrow::Place({-5000, 5000}, {own.width / 2, own.height / 2}, screen);
  EXPECT_EQ(corner, (engine::Vec2{own.width / 2, screen.y - own.height / 2}));
  // The hero's head holds that corner: the arrow sits on the way from there to the centre.
  const engine::Vec2 at = arrow->transform().position();
  const engine::Vec2 toCentre{screen.x / 2 - corner.x, screen.y / 2 - corner.y};
  const engine::Vec2 moved{at.x - corner.x, at.y - corner.y};
  EXPECT_GT(moved.Length(), 1.f);
  EXPECT_LT(moved.Length(), toCentre.Length());
  // This cross product is zero when the shift and the line to the centre are parallel. Divided by
  // the line's length it is the sideways distance from that line, so the arrow may stray by half a
  // pixel.
  EXPECT_NEAR(moved.x * toCentre.y - moved.y * toCentre.x, 0, 0.5f * toCentre.Length());
  engine::Rect shown;
  ASSERT_TRUE(game::UIArrowClearance::Bounds(*arrow->gameObject(), shown));
  engine::Rect head;
  ASSERT_TRUE(game::UIArrowClearance::Bounds(*hud->gameObject()->FindPath("HeadIcon"), head));
  EXPECT_FALSE(game::UIArrowClearance::Meet(shown, head));
}

TEST_F(ExitArrow, WithoutATargetItStaysWhereItIs) {
  TargetAt({-200, 200});
  const engine::Vec3 was = arrow->transform().position();
  arrow->target.reset();
  // Self moves as well, so that an arrow still working from its old target would have a reason to
  // move.
  from->transform().SetPosition({0, 0, 0});
  StepFrames(3);
  EXPECT_EQ(arrow->transform().position(), was);
}

TEST_F(ExitArrow, TheLevelsArrowFollowsTheEndOfTheMapAndHidesInRooms) {
  engine::GameObject* arrowGo = arrow->gameObject();
  engine::GameObject* beacon = engine::GameObject::Find("ZhongDian");
  ASSERT_NE(beacon, nullptr);
  EXPECT_EQ(engine::Vec2(beacon->transform().position()), engine::Vec2(hero->GetPlayerEndPoint()));
  // As the scene sets it: at the beacon, from the camera over the hero.
  EXPECT_EQ(sceneTarget, beacon);
  EXPECT_EQ(sceneSelf, engine::Camera::main()->gameObject());
  // SetUp put test objects in place of these two ends, so the level's own pair is restored before
  // the angle is read.
  arrow->target = beacon;
  arrow->Self = engine::Camera::main()->gameObject();
  StepFrames(1);
  EXPECT_LT(Turn(), 0) << "the end lies lower right of the start on stage 1";
  HeroTo(hero->CurrentScene->FindPath("Rooms/Door_2")->transform().position());
  StepFrames(2);
  ASSERT_TRUE(hero->IsRoom);
  EXPECT_FALSE(arrowGo->activeSelf());
}

}  // namespace
}  // namespace dusk::test
