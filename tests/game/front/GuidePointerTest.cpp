// SPDX-License-Identifier: MIT
#include <cmath>

#include "../level_player/LevelPlayerFixture.h"
#include "front/UIGuidManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace dusk::test {
namespace {

using game::UIGuidManager;

// Checks the arrow that points to a level's end point while that point is off screen. The table
// test calls UIGuidManager::Place directly with a fixed screen size, the origin at the bottom left
// and y pointing up. The level test lets the manager run in a real level and reads the arrow
// object after its checks. In both, the arrow keeps 110 units from the edge it sits on.
constexpr float kW = 1280, kH = 720, kLength = 110;

// The position and rotation count only when shown is true; hidden cases leave them at
// placeholders.
struct PointerCase {
  const char* what;
  engine::Vec2 endPoint;
  bool shown;
  engine::Vec2 at;  // where the arrow sits (when shown)
  float rotation;
};

// A point exactly on the border already counts as off screen. For (3000, 100) the offset from the
// centre is (2360, -260). The arrow stops at x = 1170, 530 from the centre, so y drops by 260 *
// 530 / 2360 to about 301.6. The direction is about -6.29 degrees, and adding 90 gives 83.71.
TEST(GuidePointer, SitsOnTheScreensEdgeOnTheLineFromTheCentreTowardTheEndPoint) {
  // rotation: the picture points down unturned, so the direction's angle + 90 points it there.
  const PointerCase cases[] = {
      {"inside", {640, 360}, false, {}, 0},
      {"just inside the corner", {1, 719}, false, {}, 0},
      {"on the left border", {0, 360}, true, {kLength, 360}, -90},
      {"on the right border", {kW, 360}, true, {kW - kLength, 360}, 90},
      {"on the bottom border", {640, 0}, true, {640, kLength}, 0},
      {"on the top border", {640, kH}, true, {640, kH - kLength}, 180},
      {"straight above", {640, 5000}, true, {640, kH - kLength}, 180},
      {"straight below", {640, -5000}, true, {640, kLength}, 0},
      {"far right, a little down",
       {3000, 100},
       true,
       {kW - kLength, 360 - 260 * (530.f / 2360)},
       83.713f},
      // Far off the upper left, steeper than the diagonal: on the top edge, left of centre.
      {"far upper left",
       {-1000, 4000},
       true,
       {640 - 1640 * (250.f / 3640), kH - kLength},
       204.254f},
  };
  for (const auto& c : cases) {
    auto p = UIGuidManager::Place(c.endPoint, kW, kH, kLength);
    EXPECT_EQ(p.shown, c.shown) << c.what;
    if (!c.shown || !p.shown) continue;
    EXPECT_NEAR(p.position.x, c.at.x, 0.05f) << c.what;
    EXPECT_NEAR(p.position.y, c.at.y, 0.05f) << c.what;
    // The remainder folds the difference into -180 to 180, so 270 and -90 count as the same
    // rotation.
    EXPECT_NEAR(std::remainder(p.rotation - c.rotation, 360.0), 0, 0.01) << c.what;
  }
}

class GuidePointerInALevel : public LevelPlayer {};

TEST_F(GuidePointerInALevel, ShowsWhileTheEndPointIsOffScreenAndHidesOnceItIsInSight) {
  EnterLevel(game::StartGameMoShi::ChuangGuan, 1);
  engine::GameObject* arrow = engine::GameObject::Find("GameCanvas")->FindPath("UIGuidManager/Arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_FALSE(arrow->activeSelf()) << "nothing is shown before the first check";
  StepSeconds(1.1);
  ASSERT_TRUE(arrow->activeSelf()) << "stage 1 ends far to the right of its start";
  const float width = static_cast<float>(engine::Screen::width());
  const engine::Vec3 at = arrow->transform().position();
  // On the right edge, or nearer the centre where the weapon button holds that spot.
  EXPECT_LE(at.x, width - 110 + 0.5f);
  EXPECT_GT(at.x, width / 2);
  EXPECT_NEAR(arrow->transform().eulerAngles().z, 90, 20) << "pointing right";
  EXPECT_NEAR(arrow->FindPath("ZhongDian")->transform().eulerAngles().z, 0, 0.01f)
      << "the label stays upright";

  // The end point comes into sight: the next check hides the arrow.
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  hero->PlayerEndPoint = camera->transform().position();
  StepSeconds(1.1);
  EXPECT_FALSE(arrow->activeSelf());
}

}  // namespace
}  // namespace dusk::test
