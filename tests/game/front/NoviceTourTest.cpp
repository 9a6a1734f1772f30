// SPDX-License-Identifier: MIT
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FrontFixture.h"
#include "app/ScriptInput.h"
#include "collection/TenUI.h"
#include "collection/UIChouKaPanel.h"
#include "front/MaskBg.h"
#include "front/NoviceGuidance.h"
#include "front/UIChouKa_Nov.h"
#include "front/UILobbyPanel.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VertexHelper.h"

namespace dusk::test {
namespace {

using game::NoviceGuidance;
using game::UserMgr;

/// A new player (an empty store), so the main manager makes the guidance object.
class NoviceTour : public FrontTest {
 protected:
  // GoogleTest constructs the fixture before it calls SetUp. The derived fixtures below assign
  // their own step after this constructor has run, so their value wins.
  NoviceTour() { tourStepAtStart = -1; }

  // Gives null once the guidance object is gone, so a test may still ask after the end of the
  // tour.
  static engine::GameObject* Overlay(const std::string& panel) {
    return NoviceGuidance::Inst ? NoviceGuidance::Inst->Overlay(panel) : nullptr;
  }
  // Passes a null overlay or a missing mask on as null, which lets callers check once at the end.
  static game::MaskBg* MaskOf(engine::GameObject* overlay) {
    engine::GameObject* mask = overlay ? overlay->FindChild("Mask") : nullptr;
    return mask ? mask->GetComponent<game::MaskBg>() : nullptr;
  }
  static engine::Rect OnScreen(engine::GameObject* go) {
    return engine::RectTransform::Of(go)->worldRect();
  }
  // A path that finds nothing gives (-1, -1) instead of a crash, so a wrong path shows up as a
  // press without effect.
  static engine::Vec2 CentreOf(const std::string& path) {
    engine::GameObject* go = Find(path);
    return go ? OnScreen(go).Center() : engine::Vec2{-1, -1};
  }
  /// Whether `inner` lies within `outer` (half a pixel of rounding allowed).
  static bool Within(engine::Rect inner, engine::Rect outer) {
    // With an outer left edge at 100, an inner edge at 99.6 still passes and one at 99.4 fails.
    const float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
  }
  // Reads the step's own flag only, so a step can count as shown while its overlay is inactive.
  // The overlay must not be null.
  static bool StepShown(engine::GameObject* overlay, int step) {
    engine::GameObject* go = overlay->FindPath("Mask/Step_" + std::to_string(step));
    return go && go->activeSelf();
  }
  // Later siblings are drawn over earlier ones, so the last child is the one in front.
  static bool InFront(engine::GameObject* go) {
    return go->GetSiblingIndex() == go->parent()->childCount() - 1;
  }

  // The press and the release fall in different frames, and two more frames let the panels react
  // before the caller checks.
  void PressAt(engine::Vec2 at) {
    input().InjectPointerDown(at);
    StepFrames(1);
    input().InjectPointerUp(at);
    StepFrames(2);
  }
  /// Presses on one point, holds a frame, moves to another in steps and releases there.
  void DragBetween(engine::Vec2 from, engine::Vec2 to) {
    input().InjectPointerDown(from);
    StepFrames(1);
    // Eight equal moves with a frame after each: from x 0 to x 80 they land on 10, 20 and so on.
    // The last has a fraction of exactly 1, so the pointer is on the target before the release.
    for (int i = 1; i <= 8; ++i) {
      input().InjectPointerMove(engine::Vec2::Lerp(from, to, static_cast<float>(i) / 8));
      StepFrames(1);
    }
    input().InjectPointerUp(to);
    StepFrames(2);
  }
  /// The draw panel's role cards in list order.
  static engine::GameObject* Card(int index) {
    // Needs the draw panel to be open and to hold enough cards, as nothing is checked on the way.
    return Find("UIChouKa/ImgHasBangShouBg/Viewport/Content")->GetChild(index);
  }
};

TEST_F(NoviceTour, OnAFreshStartOnlyTheHoleOverTheSquadButtonCountsAndItOpensTheDrawPanel) {
  ASSERT_NE(NoviceGuidance::Inst, nullptr);
  Open<game::UILobbyPanel>();
  engine::GameObject* overlay = Overlay("UILobby");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->name(), "UILobby_Nov(Clone)");
  EXPECT_TRUE(InFront(overlay));
  game::MaskBg* mask = MaskOf(overlay);
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(Within(OnScreen(Find("UILobby/ChangeArrayBtn")), mask->HoleOnScreen()));

  // The mask is the frame round the hole: eight vertices, eight triangles.
  engine::VertexHelper mesh;
  mask->OnPopulateMesh(mesh);
  EXPECT_EQ(mesh.currentVertCount(), 8);
  // Three indices make a triangle, so 24 of them are the eight triangles.
  EXPECT_EQ(mesh.currentIndexCount(), 24);

  int pushes = 0;
  // The handler holds a reference to a local variable, and its address is the key for removal. It
  // has to be removed before the test returns, so no ASSERT may stand between Add and Remove.
  game::PanelMgr::PanelPushed.Add(&pushes, [&pushes](game::BasePanel*) { ++pushes; });
  for (const char* other : {"UILobby/Player", "UILobby/ChangHero", "UILobby/BackBtn"})
    PressAt(CentreOf(other));
  PressAt({3, 3});
  EXPECT_EQ(pushes, 0) << "presses outside the hole are swallowed";
  EXPECT_EQ(UserMgr::GetSetpIndex(), 0);
  EXPECT_NE(Top<game::UILobbyPanel>(), nullptr);

  // Inside the hole the tour does the squad button's work, once; the button itself gets nothing.
  PressAt(CentreOf("UILobby/ChangeArrayBtn"));
  game::PanelMgr::PanelPushed.Remove(&pushes);
  // Two pushes would mean that the tour and the button had both answered the same press.
  EXPECT_EQ(pushes, 1);
  EXPECT_EQ(UserMgr::GetSetpIndex(), 1);
  EXPECT_EQ(stack().Count(), 1u);
  EXPECT_NE(Top<game::UIChouKaPanel>(), nullptr);
  EXPECT_EQ(Overlay("UILobby"), nullptr);
  engine::GameObject* draw = Overlay("UIChouKa");
  ASSERT_NE(draw, nullptr);
  EXPECT_TRUE(StepShown(draw, 1));
  EXPECT_FALSE(StepShown(draw, 2));
  // The hole follows the mask's target, which for the first draw step is this child of the
  // overlay.
  EXPECT_EQ(MaskOf(draw)->_target.get(), draw->FindPath("Mask/Step_1/Target_1"));

  // Without a target the mask is one plain rectangle that every press hits.
  game::MaskBg* drawMask = MaskOf(draw);
  // Taken while the target is still set, because the plain rectangle has no hole to ask for.
  const engine::Vec2 inHole = drawMask->HoleOnScreen().Center();
  // False means that the mask does not take the press at this point; with no target the same point
  // is hit.
  EXPECT_FALSE(drawMask->Raycast(inHole, nullptr));
  drawMask->SetTarget(nullptr);
  EXPECT_TRUE(drawMask->Raycast(inHole, nullptr));
  // The helper still holds the eight vertices of the lobby mask, which would otherwise be counted
  // again.
  mesh.Clear();
  drawMask->OnPopulateMesh(mesh);
  EXPECT_EQ(mesh.currentVertCount(), 4);
}

struct ScreenSize {
  int width, height;
};

class NoviceTourAt : public NoviceTour, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(NoviceTourAt, EveryHoleLiesOverItsControlFromTheLobbyToTheEndOfTheTour) {
  // The size is set before the lobby opens, so that panel and overlay are both laid out for the
  // tested screen.
  engine().Service<engine::RenderSystem>().OpenOffscreen(GetParam().width, GetParam().height);
  StepFrames(1);
  Open<game::UILobbyPanel>();
  StepFrames(1);
  // Asks for the overlay afresh on each call, because the hole moves as the tour advances. The
  // overlay and its mask must exist: neither is checked here.
  auto hole = [](const std::string& panel) { return MaskOf(Overlay(panel))->HoleOnScreen(); };
  ASSERT_TRUE(Within(OnScreen(Find("UILobby/ChangeArrayBtn")), hole("UILobby")));
  PressAt(hole("UILobby").Center());
  StepFrames(2);

  // Step 1: the role list, then the detail view; step 2: the ten-draw button.
  engine::GameObject* draw = Overlay("UIChouKa");
  ASSERT_NE(draw, nullptr);
  EXPECT_TRUE(Within(OnScreen(Find("UIChouKa/ImgHasBangShouBg")), hole("UIChouKa")));
  PressAt(hole("UIChouKa").Center());
  // The saved index and the shown step are different counts. Indexes 1 and 2 both belong to
  // Step_1, 3 to Step_2, 5 to Step_3 and 6 to Step_4; 7 is the end.
  EXPECT_EQ(UserMgr::GetSetpIndex(), 2);
  EXPECT_TRUE(Within(OnScreen(Find("UIChouKa/ImgHeroBgYesAndNo")), hole("UIChouKa")));
  EXPECT_EQ(engine::RectTransform::Of(draw->FindPath("Mask/Step_1/Shou"))->anchoredPosition(),
            (engine::Vec2{283, -188}));
  PressAt(hole("UIChouKa").Center());
  EXPECT_EQ(UserMgr::GetSetpIndex(), 3);
  EXPECT_TRUE(StepShown(draw, 2));
  EXPECT_TRUE(Within(OnScreen(Find("ImgHeroBgYesAndNo/Ten")), hole("UIChouKa")));
  // Read before the press, so that the comparison below shows whether the draw was charged to the
  // free ones.
  const int freeDraws = UserMgr::dailyRefresh->TenNum;
  PressAt(hole("UIChouKa").Center());
  EXPECT_EQ(UserMgr::GetSetpIndex(), 4);
  ASSERT_NE(Top<game::TenUI>(), nullptr);
  EXPECT_EQ(UserMgr::dailyRefresh->TenNum, freeDraws) << "the tour's ten-draw is not a free one";
  // The overlay is only deactivated here, not destroyed, so this pointer stays good and is used
  // again after the ten-draw closes.
  EXPECT_FALSE(draw->activeSelf()) << "the draw panel's overlay waits behind the ten-draw";

  // The ten-draw's overlay comes with the results' controls, not before.
  StepSeconds(3.6);
  EXPECT_EQ(Overlay("TenUI"), nullptr);
  StepSeconds(0.8);
  engine::GameObject* ten = Overlay("TenUI");
  ASSERT_NE(ten, nullptr);
  EXPECT_TRUE(InFront(ten));
  EXPECT_TRUE(Within(OnScreen(Find("TenUI/OkBtn")), hole("TenUI")));
  PressAt(hole("TenUI").Center());
  EXPECT_EQ(UserMgr::GetSetpIndex(), 5);
  ASSERT_NE(Top<game::UIChouKaPanel>(), nullptr);
  StepFrames(1);
  EXPECT_EQ(Overlay("TenUI"), nullptr);

  // Step 3: the living overlay is back in front; the first two cards and the first slot show.
  EXPECT_TRUE(draw->activeSelf());
  EXPECT_TRUE(InFront(draw));
  EXPECT_TRUE(StepShown(draw, 3));
  for (engine::GameObject* c : {Card(0), Card(1), Find("UIChouKa/List/Slot1")})
    EXPECT_TRUE(Within(OnScreen(c), hole("UIChouKa"))) << c->name();
  // Takes the second card, not the first, so either of the cards in the hole can be the one
  // dragged.
  DragBetween(OnScreen(Card(1)).Center(), CentreOf("UIChouKa/List/Slot1"));
  EXPECT_EQ(UserMgr::GetSetpIndex(), 6);
  ASSERT_TRUE(UserMgr::CurrentRoleList);
  EXPECT_EQ(UserMgr::CurrentRoleList->CurrentRoleList.size(), 1u);

  // Step 4: the squad; a press there ends the tour.
  EXPECT_TRUE(StepShown(draw, 4));
  EXPECT_TRUE(Within(OnScreen(Find("UIChouKa/List")), hole("UIChouKa")));
  // The confirm button lies outside the hole, so this press must leave the panel open; the same
  // press works once the tour is over.
  PressAt(CentreOf("UIChouKa/TopBar/Confirm"));
  EXPECT_NE(Top<game::UIChouKaPanel>(), nullptr) << "outside the hole";
  PressAt(hole("UIChouKa").Center());
  EXPECT_EQ(UserMgr::GetSetpIndex(), 7);
  // The instance is cleared at once, while the overlay object is looked for only after another
  // frame.
  EXPECT_EQ(NoviceGuidance::Inst, nullptr);
  StepFrames(1);
  EXPECT_EQ(engine::GameObject::Find("UIChouKa_Nov(Clone)"), nullptr);
  PressAt(CentreOf("UIChouKa/TopBar/Confirm"));
  EXPECT_NE(Top<game::UILobbyPanel>(), nullptr) << "the panels are free again";
}

INSTANTIATE_TEST_SUITE_P(Screens, NoviceTourAt,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1920, 1080}),
                         [](const auto& info) {
                           // Builds names such as 1280x720. GoogleTest accepts only letters,
                           // digits and underscores in them, and they must be unique.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

/// A player who quit after the tour's ten-draw (SetpIndex 4) and starts again.
class NoviceTourAfterTheTenDraw : public NoviceTour {
 protected:
  NoviceTourAfterTheTenDraw() { tourStepAtStart = 4; }
};

// Starting at index 4 skips the lobby step and shows Step_3, the step that the full tour reaches
// with index 5.
TEST_F(NoviceTourAfterTheTenDraw, TheDrawPanelResumesAtTheDragStepAndADropMovesOnToStep4) {
  ASSERT_NE(NoviceGuidance::Inst, nullptr);
  Open<game::UILobbyPanel>();
  EXPECT_EQ(Overlay("UILobby"), nullptr) << "the lobby step is long done";
  PressAt(CentreOf("UILobby/ChangeArrayBtn"));  // the player's own press
  StepFrames(1);
  engine::GameObject* draw = Overlay("UIChouKa");
  ASSERT_NE(draw, nullptr);
  EXPECT_TRUE(StepShown(draw, 3));
  EXPECT_EQ(draw->GetComponent<game::UIChouKa_Nov>()->CurSetp, 3);
  EXPECT_FALSE(draw->GetComponent<engine::Image>()->raycastTarget())
      << "presses in the hole reach the cards";

  // The hand presses (down to 0.8) and slides to local y 80, over and over.
  engine::Transform& hand = draw->FindPath("Mask/Step_3/Target_4/Shou")->transform();
  // The starting height is kept as the reference for recognising that the movement has begun
  // again.
  const float startY = hand.localPosition().y;
  float lowestY = startY, smallest = 1;
  bool startedOver = false;
  for (int frame = 0; frame < 150; ++frame) {  // two and a half seconds
    StepFrames(1);
    lowestY = std::min(lowestY, hand.localPosition().y);
    smallest = std::min(smallest, hand.localScale().x);
    // Counts as a restart only when the hand has already been below 81 and is now back near the
    // top. From a start at 200, for example, it must first come down to about 80 and then be seen
    // above 199.
    startedOver = startedOver || (lowestY < 81 && hand.localPosition().y > startY - 1);
  }
  EXPECT_NEAR(smallest, 0.8f, 0.01f);
  EXPECT_NEAR(lowestY, 80, 1);
  EXPECT_TRUE(startedOver);

  PressAt(CentreOf("UIChouKa/TopBar/Confirm"));
  EXPECT_NE(Top<game::UIChouKaPanel>(), nullptr) << "outside the hole nothing happens";
  // Finds the card by its role number, which is also its object name.
  DragBetween(CentreOf("1000"), CentreOf("UIChouKa/List/Slot1"));
  // The drop ends at 6 here too, just as in the full tour, so both ways continue with the same
  // last step.
  EXPECT_EQ(UserMgr::GetSetpIndex(), 6);
  EXPECT_TRUE(StepShown(draw, 4));
  EXPECT_FALSE(StepShown(draw, 3));
  // In the last step the overlay takes presses itself again, since a press in the hole now ends
  // the tour instead of reaching a card.
  EXPECT_TRUE(draw->GetComponent<engine::Image>()->raycastTarget());
  PressAt(MaskOf(draw)->HoleOnScreen().Center());
  EXPECT_EQ(UserMgr::GetSetpIndex(), 7);
  EXPECT_EQ(NoviceGuidance::Inst, nullptr);
}

class NoviceTourAtStep5 : public NoviceTour {
 protected:
  NoviceTourAtStep5() { tourStepAtStart = 5; }
};

TEST_F(NoviceTourAtStep5, ATenDrawPastTheTourStepShowsNoOverlay) {
  ASSERT_NE(NoviceGuidance::Inst, nullptr);
  Open<game::TenUI>();
  // Longer than the 4.4 seconds after which the full tour finds its overlay, so a missing one is
  // not merely late.
  StepSeconds(4.5);
  // The result controls are up, which is the moment at which an overlay would have come.
  EXPECT_TRUE(Find("TenUI/OkBtn")->activeInHierarchy());
  EXPECT_EQ(Overlay("TenUI"), nullptr);
}

class NoviceTourAtStep6 : public NoviceTour {
 protected:
  NoviceTourAtStep6() { tourStepAtStart = 6; }
};

// Index 6 still shows Step_4 in a running tour, but a start at 6 makes no guidance at all.
TEST_F(NoviceTourAtStep6, NoGuidanceIsMadeAndThePanelsShowNoOverlay) {
  EXPECT_EQ(NoviceGuidance::Inst, nullptr);
  Open<game::UILobbyPanel>();
  PressAt(CentreOf("UILobby/ChangeArrayBtn"));
  EXPECT_NE(Top<game::UIChouKaPanel>(), nullptr);
  // Searches by object name, because Overlay() gives null whenever the guidance is missing and
  // would prove nothing here.
  EXPECT_EQ(engine::GameObject::Find("UIChouKa_Nov(Clone)"), nullptr);
}

}  // namespace
}  // namespace dusk::test
