// SPDX-License-Identifier: MIT
#include "frame/BasePanel.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UIGameSuspend.h"
#include "frame/UISceneLoading.h"
#include "frame/UITipsPanel.h"
#include "frame/UITool.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"

namespace dusk::test {
namespace {

using game::PanelMgr;
using game::StartMgr;
using game::UITipsPanel;

// Drives the panel stack of the login scene through pushes, pops, clicks and key presses. Only the
// top panel takes touches: a push blocks the one below and a pop frees it again. The tests reach
// the stack through StartMgr, which also owns the back key's timing, the hint text and the picture
// lists that outlast a scene. Many checks step frames or seconds first, because routines, fades
// and scene changes advance only with the engine's clock.
class PanelStack : public LoginSceneFixture {
 protected:
  PanelMgr& stack() { return *StartMgr::Inst->panelMgr; }
  static bool Blocks(game::BasePanel* p) {
    auto* g = p->UITool()->activePanel->GetComponent<engine::CanvasGroup>();
    // A panel without a CanvasGroup has nothing that switches touches off, so it counts as taking
    // them.
    return !g || g->blocksRaycasts();
  }
};

TEST_F(PanelStack, APanelAboveStopsTouchesBelowUntilItIsPopped) {
  ASSERT_EQ(stack().Count(), 1u);  // the launch panel
  stack().Push(std::make_unique<UITipsPanel>("欢迎"));
  game::BasePanel* welcome = stack().Top();
  stack().Push(std::make_unique<UITipsPanel>("上面的提示"));
  StepFrames(1);
  EXPECT_FALSE(Blocks(welcome));
  // Touches on the welcome's button are ignored; the top box's button closes it first.
  ASSERT_TRUE(Click("UITipsPanel/Button"));
  EXPECT_EQ(stack().Count(), 2u);
  EXPECT_EQ(stack().Top(), welcome);
  EXPECT_TRUE(Blocks(welcome));
  ASSERT_TRUE(Click("UITipsPanel/Button"));
  EXPECT_EQ(stack().Count(), 1u);
  // Removes the launch panel, which was the last one left.
  stack().Pop();
  stack().Pop();  // an empty stack: nothing happens
  EXPECT_EQ(stack().Count(), 0u);
}

TEST_F(PanelStack, TwoPanelsOfOneClassGetTwoScreens) {
  stack().Push(std::make_unique<UITipsPanel>("一"));
  stack().Push(std::make_unique<UITipsPanel>("二"));
  // Index 0 is the launch panel, so the two boxes are at 1 and 2.
  auto* a = stack().stackPanel[1]->UITool()->activePanel.get();
  auto* b = stack().stackPanel[2]->UITool()->activePanel.get();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->FindChild("Text")->GetComponent<engine::Text>()->text(), "二");
}

// A panel's OnExit still finds it on top of the stack (and may close itself from there).
TEST_F(PanelStack, PopRunsOnExitBeforeThePanelLeavesTheStack) {
  struct Watched : UITipsPanel {
    using UITipsPanel::UITipsPanel;
    bool wasTop = false;
    std::size_t countThen = 0;
    bool popItself = false;
    int exits = 0;
    void OnExit() override {
      ++exits;
      wasTop = PanelMgr()->Top() == this;
      countThen = PanelMgr()->Count();
      // A second Pop from inside the first: the panel is still on top at this moment, so the stack
      // has to notice that it is already leaving. Otherwise OnExit would run again or the panel
      // below would go too.
      if (popItself) PanelMgr()->Pop();
      UITipsPanel::OnExit();
    }
  };
  const std::size_t below = stack().Count();
  auto panel = std::make_unique<Watched>("看着");
  Watched* watched = panel.get();
  stack().Push(std::move(panel));
  stack().Pop();
  EXPECT_TRUE(watched->wasTop);
  // The panel still counts while OnExit runs, hence one more than before the push.
  EXPECT_EQ(watched->countThen, below + 1);
  EXPECT_EQ(stack().Count(), below);

  auto again = std::make_unique<Watched>("自己关");
  again->popItself = true;
  watched = again.get();
  stack().Push(std::move(again));
  stack().Pop();
  EXPECT_EQ(watched->exits, 1);
  EXPECT_EQ(stack().Count(), below) << "popping itself from OnExit removes it once";
}

TEST_F(PanelStack, FindChildObjectWarnsWhenNothingMatches) {
  EXPECT_EQ(stack().Top()->UITool()->FindChildObject("NoSuchChild"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("UILogin里找不到名为NoSuchChild的子对象"));
}

TEST_F(PanelStack, PoppingTheLoadingScreenStopsTheManagersOtherRoutines) {
  struct Ticker {
    // The pointer is a parameter, so the coroutine keeps its own copy of it. `ticks` itself stays
    // with the test and has to outlive the routine.
    static engine::Routine Run(int* n) {
      for (;;) {
        ++*n;
        co_await engine::NextFrame{};
      }
    }
  };
  int ticks = 0;
  StartMgr::Inst->StartCoroutine(Ticker::Run(&ticks));
  stack().Push(std::make_unique<game::UISceneLoading>());
  StepFrames(3);
  ASSERT_TRUE(engine::GameObject::Find("UISceneLoading"));
  stack().Pop();
  // Taken after the pop, so only ticks from a routine that is still running could change the
  // number in the next three frames.
  int stopped = ticks;
  StepFrames(3);
  EXPECT_EQ(ticks, stopped);
}

TEST_F(PanelStack, ThePausePanelSwitchesSoundBackOnAndResumesOrLeaves) {
  // Both volumes start at 0, so the 1 read after the push can only come from the panel opening.
  game::MusicHelper::GetInstance()->SetAudioEffectVolumns(0);
  game::MusicHelper::GetInstance()->SetAudioBackgroundVolumns(0);
  // The panel is opened with time standing still, as in a paused game, so the buttons below have
  // to work at time scale 0 and set it back to 1.
  engine::Time::SetTimeScale(0);
  const std::size_t below = stack().Count();
  stack().Push(std::make_unique<game::UIGameSuspend>());
  EXPECT_FLOAT_EQ(game::MusicHelper::GetInstance()->AudioBackGroundVolume(), 1.f);
  ASSERT_TRUE(Click("Audio_Btn"));
  EXPECT_FLOAT_EQ(game::MusicHelper::GetInstance()->AudioSourceEffectValue(), 0.f);
  ASSERT_TRUE(Click("Continue_Btn"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(stack().Count(), below);

  engine::Time::SetTimeScale(0);
  stack().Push(std::make_unique<game::UIGameSuspend>());
  StepFrames(1);
  ASSERT_TRUE(Click("LoginOut_Btn"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  // The scene change does not have to be complete when the click returns, so the name is checked
  // two frames later.
  StepFrames(2);
  EXPECT_EQ(engine().activeSceneName(), "LobbyScene");
}

TEST_F(PanelStack, TheBackKeyQuitsOnlyOnASecondPressWithinTwoSeconds) {
  PressKey(engine::KeyCode::Escape);
  EXPECT_TRUE(StartMgr::Inst->IsTiming);
  // 2.2 seconds is just past the two-second window, so the first press has expired and the next
  // one starts a new count.
  StepSeconds(2.2);
  EXPECT_FALSE(StartMgr::Inst->IsTiming);
  EXPECT_EQ(StartMgr::Inst->CountDown, 0);
  PressKey(engine::KeyCode::Escape);  // a new first press
  EXPECT_FALSE(engine::Application::quitRequested());
  // 1.5 seconds is inside the window opened by the press before, so the following press is the
  // second one and quits.
  StepSeconds(1.5);
  PressKey(engine::KeyCode::Escape);
  EXPECT_TRUE(engine::Application::quitRequested());
}

// The canvases are drawn one after the other in sorting order, each in hierarchy order: the hint
// is on top when its canvas comes last and it is the last thing on it.
TEST_F(PanelStack, TheBackKeysHintIsDrawnAboveEveryPanel) {
  PressKey(engine::KeyCode::Escape);
  stack().Push(std::make_unique<UITipsPanel>("上面的提示"));  // a panel that opens meanwhile
  // Gives the hint time to fade in fully before its alpha is compared with 1.
  StepSeconds(0.6);
  engine::GameObject* hint = StartMgr::Inst->QuitText.get();
  ASSERT_NE(hint, nullptr);
  auto* group = hint->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_FALSE(group->blocksRaycasts()) << "it never takes a touch";
  auto canvases = engine().Service<engine::CanvasSystem>().rootCanvases();
  ASSERT_GE(canvases.size(), 3u) << "the panels' canvas, the platform strip's and the hint's";
  engine::GameObject* last = canvases.back()->gameObject();
  EXPECT_TRUE(hint->IsChildOf(last)) << "drawn after " << last->name();
  // Strictly greater, so that the hint's place does not depend on how canvases of equal order are
  // sorted.
  EXPECT_GT(canvases.back()->sortingOrder(), canvases[canvases.size() - 2]->sortingOrder());
  EXPECT_EQ(hint->parent()->children().back().get(), hint);
  StepSeconds(2.2);
  EXPECT_FLOAT_EQ(group->alpha(), 0) << "faded again";
}

TEST_F(PanelStack, PictureListsLoadOnceAcrossScenes) {
  // The count is already 1 from the login scene and must still be 1 after two more scenes. The
  // lists are found through StartMgr::Inst, which has to stay the one StartMgr found in the scene,
  // or they would have to be loaded again.
  EXPECT_EQ(StartMgr::pictureLoads, 1);
  EXPECT_TRUE(StartMgr::FindPicture(StartMgr::Inst->RoleImageList, 1000));
  EXPECT_TRUE(StartMgr::FindPicture(StartMgr::Inst->HeroImageList, 10003));
  EXPECT_TRUE(StartMgr::FindPicture(StartMgr::Inst->RoleQualityList, 4));
  engine().LoadScene("LobbyScene");
  StepFrames(3);
  engine().LoadScene("TileMapScene");
  StepFrames(3);
  EXPECT_EQ(StartMgr::pictureLoads, 1);
  EXPECT_EQ(StartMgr::Inst, engine::GameObject::Find("StartMgr")->GetComponent<StartMgr>());
}

}  // namespace
}  // namespace dusk::test
