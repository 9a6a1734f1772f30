// SPDX-License-Identifier: MIT
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "LevelPlayerFixture.h"
#include "front/UIGuidManager.h"
#include "level/player/UIArrowClearance.h"
#include "platform/input/Joystick.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace dusk::test {
namespace {

// Swings the level's end point round the camera and checks the two things that point to it, the
// HUD's exit arrow and the guide's badge. They must keep clear of the controls and go dark under
// the pause panel, and the badge must lie in the right direction. The fixture opens an offscreen
// target of the wanted size before it enters the level. EndPointAt then moves the goal and updates
// both pointers, and CollectHudShown turns what is visible into rectangles to compare.
struct PointerScreen {
  int width, height;
};

struct HudShown {
  std::string name;
  engine::Rect rect;
};

// Everything a subtree shows, picture by picture and text by text.
void CollectHudShown(engine::GameObject* root, std::vector<HudShown>& out) {
  // A missing or hidden root adds nothing, so a control that is not found shows up only as a
  // shorter list.
  if (!root || !root->activeInHierarchy()) return;
  for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>(false)) {
    // Disabled or fully clear graphics, and empty texts below, have a rectangle but show nothing,
    // so touching them is no overlap.
    if (!g->isActiveAndEnabled() || g->color().a <= 0) continue;
    if (auto* text = dynamic_cast<engine::Text*>(g); text && text->text().empty()) continue;
    if (auto* rect = engine::RectTransform::Of(g->gameObject()))
      out.push_back({g->gameObject()->name(), rect->worldRect()});
  }
}

/// A stage at both window sizes with the end point swept round the hero.
class HudPointers : public LevelPlayer, public ::testing::WithParamInterface<PointerScreen> {
 protected:
  void SetUp() override {
    LevelPlayer::SetUp();
    ASSERT_TRUE(engine().Service<engine::RenderSystem>().OpenOffscreen(GetParam().width,
                                                                       GetParam().height));
    EnterLevel(game::StartGameMoShi::ChuangGuan, 1);
    StepSeconds(1.2);  // the camera settles on the hero
    canvas = hud->gameObject()->parent();
    ASSERT_NE(canvas, nullptr);
    guide = canvas->FindPath("UIGuidManager")->GetComponent<game::UIGuidManager>();
    ASSERT_NE(guide, nullptr);
    exitArrow = hud->gameObject()->FindPath("UIArrow");
    ASSERT_TRUE(exitArrow && exitArrow->activeInHierarchy());
  }

  std::vector<HudShown> Controls() const {
    std::vector<HudShown> out;
    // The exit arrow is left out because it is one of the pointers under test. The joysticks are
    // looked up by type across the whole canvas.
    for (const char* name :
         {"HeadIcon", "DanYao", "Food", "Money", "DayTime", "AttackType", "BtnJiHe"})
      CollectHudShown(hud->gameObject()->FindPath(name), out);
    for (engine::Joystick* stick : canvas->GetComponentsInChildren<engine::Joystick>(false))
      CollectHudShown(stick->gameObject(), out);
    return out;
  }

  /// Puts the end point `distance` units from the camera in direction `degrees` and lets both
  /// pointers look (the guide's once-a-second check at once).
  void EndPointAt(float degrees, float distance) {
    // Angles run counter-clockwise from the right: 90 degrees and 12 units put the end point 12
    // units above the camera.
    const engine::Vec3 c = engine::Camera::main()->transform().position();
    const double a = degrees * std::numbers::pi / 180;
    hero->PlayerEndPoint = {c.x + distance * static_cast<float>(std::cos(a)),
                            c.y + distance * static_cast<float>(std::sin(a)), 0};
    StepFrames(1);
    guide->Check();
  }

  engine::GameObject* canvas = nullptr;
  game::UIGuidManager* guide = nullptr;
  engine::GameObject* exitArrow = nullptr;
};

TEST_P(HudPointers, NeitherPointerMeetsAControlWhereverTheEndPointLies) {
  const std::vector<HudShown> controls = Controls();
  // Guards against an empty or short list, with which the sweep would pass without comparing much.
  ASSERT_GT(controls.size(), 15u);
  engine::GameObject* badge = guide->arrows.get();
  ASSERT_NE(badge, nullptr);
  const engine::Vec2 centre{engine::Screen::width() / 2.f, engine::Screen::height() / 2.f};
  for (float distance : {12.f, 60.f}) {  // just beyond the view's corners, and far away
    // 72 steps of 5 degrees make one full turn, so the two distances give 144 positions.
    for (int step = 0; step < 72; ++step) {
      const float degrees = step * 5.f;
      EndPointAt(degrees, distance);
      const std::string where = std::to_string(static_cast<int>(degrees)) + " degrees, " +
                                std::to_string(static_cast<int>(distance)) + " units";
      std::vector<HudShown> pointers;
      CollectHudShown(exitArrow, pointers);
      ASSERT_TRUE(badge->activeSelf()) << "the end point is off screen at " << where;
      CollectHudShown(badge, pointers);
      for (const HudShown& p : pointers)
        for (const HudShown& c : controls)
          EXPECT_FALSE(game::UIArrowClearance::Meet(p.rect, c.rect))
              << p.name << " meets " << c.name << " at " << where;
      // The badge stays on the line from the centre toward the end point.
      const engine::Vec3 at = badge->transform().position();
      const float seen =
          static_cast<float>(std::atan2(at.y - centre.y, at.x - centre.x) * 180 / std::numbers::pi);
      // atan2 answers between -180 and 180 while the sweep runs up to 355. For 350 it sees -10;
      // the difference of -360 folds to 0.
      EXPECT_NEAR(std::remainder(seen - degrees, 360.f), 0, 2.f) << where;
    }
  }
}

// The pause panel's dimming lies over both pointers, as over the rest of the level.
TEST_P(HudPointers, ThePausePanelDimsBothPointers) {
  // Far off screen, so the badge is showing and can be measured.
  EndPointAt(20, 60);
  engine::GameObject* badge = guide->arrows.get();
  ASSERT_TRUE(badge->activeSelf());
  auto& render = engine().Service<engine::RenderSystem>();
  auto brightness = [&](engine::GameObject* go) {
    const engine::Vec2 c = engine::RectTransform::Of(go)->worldRect().Center();
    // A fresh frame is drawn for each reading, so the pixel shows the state at the time of the
    // call.
    render.RenderFrame();
    // Rows are counted from the top but the rectangle's y from the bottom: at a height of 720, y 0
    // is row 719.
    const std::uint32_t p = render.backend()->PixelAt(
        static_cast<int>(c.x), engine::Screen::height() - 1 - static_cast<int>(c.y));
    // Adds the three colour bytes, giving 0 to 765, and leaves the top byte out.
    return static_cast<int>((p >> 16) & 0xff) + static_cast<int>((p >> 8) & 0xff) +
           static_cast<int>(p & 0xff);
  };
  engine::GameObject* label = exitArrow->FindPath("ZhongDianText");
  // Both lit values must be read before the pause, as they are the measure for the dimmed ones.
  const int badgeLit = brightness(badge), labelLit = brightness(label);
  hud->OnClickPause();
  StepFrames(2);
  // At least a quarter of the light must go: a lit 600 has to fall below 450.
  EXPECT_LT(brightness(badge), badgeLit * 3 / 4);
  EXPECT_LT(brightness(label), labelLit * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudPointers,
                         ::testing::Values(PointerScreen{1280, 720}, PointerScreen{1920, 1080}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, hence the
                           // "x" in 1280x720.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace dusk::test
