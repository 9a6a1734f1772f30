// SPDX-License-Identifier: MIT
#include "CollectionFixture.h"
#include "app/ScriptRunner.h"
#include "frame/ActionCallBack.h"
#include "frame/UITipsPanel.h"
#include "online/AdManager.h"
#include "platform/core/Log.h"
#include "platform/sdk/RewardVideoSdk.h"

namespace dusk::test {
namespace {

// Ten-draws paid with a rewarded video, once the day's free ones are spent.
class VideoTenDraw : public CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    SaveRecord(1000, 1);
    // With no free ten-draws left, a press on a ten-draw button has to go through the video.
    SetFreeDraws(0);
  }
  // Empty means no counter was ever saved, which differs from 0: the first ten-draw stores 0 and
  // each later one adds 1, so two ten-draws read 1.
  static std::optional<int> ChoukaNum() {
    auto r = game::LocalMgr::GetInstance().GetStringClass<game::ChouKaNum>(
        game::UserMgr::CurrentUserChoukaNum);
    return r ? std::optional<int>(r->ChoukaNum) : std::nullopt;
  }
  // Looks at the top panel only; the placeholder makes a failed comparison say that no box was
  // open.
  std::string TopTips() {
    auto* tips = dynamic_cast<game::UITipsPanel*>(panels().Top());
    return tips ? tips->str : "(no message box)";
  }
};

TEST_F(VideoTenDraw, AWatchedVideoOnTheDrawPanelPaysOneTenDraw) {
  game::LocalMgr::GetInstance().SetAdPlayCtrl();  // ads removed: the video answers at once
  PushDrawPanel();
  ASSERT_TRUE(Click("ImgHeroBgYesAndNo/Ten"));
  StepFrames(1);
  auto* ten = dynamic_cast<game::TenUI*>(panels().Top());
  ASSERT_TRUE(ten);
  // The ten-draw panel has taken the draw panel's place rather than been stacked on it.
  EXPECT_EQ(panels().Count(), 1u);
  EXPECT_EQ(ChoukaNum(), 0);  // one ten-draw, the player's first
  EXPECT_EQ(TenNum(), 0);     // no free ten-draw used
  FinishTenDraw();
  // Leaves time for a second, late payment to show: it would raise the counter from 0 to 1.
  StepSeconds(2);
  EXPECT_EQ(ChoukaNum(), 0);
  EXPECT_FALSE(game::ActionCallBack::ActionAdCallBack.HasListeners());
}

class NoVideoTenDraw : public VideoTenDraw {
 protected:
  void SetUp() override {
    // Assigned before the base SetUp so that the setting is already in place while that runs.
    settings = {{"ad.sim.ready", "0"}};  // no video ever loads
    VideoTenDraw::SetUp();
  }
};

TEST_F(NoVideoTenDraw, ARefusedVideoStartsNothingAndCanBeAskedAgain) {
  auto* panel = PushDrawPanel();
  ASSERT_TRUE(Click("ImgHeroBgYesAndNo/Ten"));
  StepFrames(2);
  EXPECT_EQ(TopTips(), "未定义的错误码：0");
  EXPECT_EQ(panels().stackPanel[0].get(), panel);
  // No counter at all, not even 0, so not a single ten-draw was dealt.
  EXPECT_FALSE(ChoukaNum());
  EXPECT_TRUE(engine::Log::Contains("激励广告奖励失败，错误码：0 UIChouKaPanel"));
  // The box has to be closed first, or the Pop below would take it instead of the draw panel.
  ASSERT_TRUE(Click("UITipsPanel/Button"));

  // The same on the ten-draw panel's "GoOnBtn".
  panels().Pop();
  PushTenDraw();
  FinishTenDraw();
  ASSERT_TRUE(Click("GoOnBtn"));
  StepFrames(2);
  EXPECT_EQ(TopTips(), "未定义的错误码：0");
  EXPECT_TRUE(engine::Log::Contains("激励广告奖励失败，错误码：0 TenUI"));
  ASSERT_TRUE(Click("UITipsPanel/Button"));
  EXPECT_TRUE(ScriptRunner::FindActive("GoOnBtn"));
  EXPECT_EQ(ChoukaNum(), 0);  // only the panel's own first ten-draw

  // With ads removed the next try pays.
  game::LocalMgr::GetInstance().SetAdPlayCtrl();
  ASSERT_TRUE(Click("GoOnBtn"));
  StepFrames(1);
  // Exactly one step up from 0: had the refused try left a callback that also paid, this would be
  // 2.
  EXPECT_EQ(ChoukaNum(), 1);
}

class SimulatedVideoTenDraw : public VideoTenDraw {
 protected:
  void SetUp() override {
    settings = {{"ad.sim.loadSeconds", "0"}, {"ad.sim.seconds", "0.3"}, {"ad.sim.autoClose", "1"}};
    VideoTenDraw::SetUp();
  }
};

TEST_F(SimulatedVideoTenDraw, AVideoSatThroughOnTheTenDrawPanelDealsOnceMore) {
  PushTenDraw();
  FinishTenDraw();
  auto& sdk = engine().Service<engine::RewardVideoSdk>();
  // Without a loaded video the press would end in the error box, as in the test above.
  ASSERT_TRUE(
      StepUntil([&] { return sdk.IsReady(game::AdManager::Inst->mPlacementId_rewardvideo_all); }));
  ASSERT_TRUE(Click("GoOnBtn"));
  EXPECT_TRUE(sdk.Showing());
  // The reward comes only after the video has run for some frames, so the counter is polled until
  // it goes from 0 to 1.
  ASSERT_TRUE(StepUntil([&] { return ChoukaNum() == 1; }));
  EXPECT_FALSE(ScriptRunner::FindActive("GoOnBtn"));  // dealing the paid ten-draw
  FinishTenDraw();
  // Another second after the cards are dealt: a reward paid twice would show as 2.
  StepSeconds(1);
  EXPECT_EQ(ChoukaNum(), 1);
  EXPECT_EQ(TenNum(), 0);
}

}  // namespace
}  // namespace dusk::test
