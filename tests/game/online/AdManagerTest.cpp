// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "OnlineFixture.h"
#include "app/ScriptRunner.h"
#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "frame/ActionCallBack.h"
#include "online/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/RewardVideoSdk.h"
#include "platform/ui/Text.h"

namespace dusk::test {
namespace {

using game::ActionCallBack;
using game::AdManager;

// A caller that follows the contract: it adds itself, asks, and moves its reward to the main
// thread; the answer arrives once.
struct Caller {
  int answers = 0;
  bool isReward = false;
  // The tests expect codes 0, 4001 and 4005, so a leftover -99 shows that no answer came and
  // cannot pass for code 0.
  int errorCode = -99;
  bool answeredOffMainThread = false;
  int rewardsApplied = 0;
  bool rewardOnMainThread = false;
  std::thread::id mainThread = std::this_thread::get_id();

  // The listener goes in before the request because the answer can come inside ShowRewardVideo
  // itself, as it does when ads are removed or no video is ready. The lambda holds this, so the
  // Caller must stay alive until it has been answered.
  void Ask() {
    ActionCallBack::ActionAdCallBack.Add(this, [this](bool ok, int code) {
      ++answers;
      isReward = ok;
      errorCode = code;
      answeredOffMainThread = std::this_thread::get_id() != mainThread;
      // A false answer posts nothing. The posted reward runs in a later frame, so tests step at
      // least one frame before they read rewardsApplied.
      if (ok)
        engine::MainThread::Post([this] {
          ++rewardsApplied;
          rewardOnMainThread = std::this_thread::get_id() == mainThread;
        });
      // Comes last in the lambda, so nothing captured is used after the entry is removed. It also
      // keeps the answer to a later Caller from reaching this one.
      ActionCallBack::ActionAdCallBack.Remove(this);
    });
    AdManager::Inst->ShowRewardVideo();
  }
};

class AdManagerTest : public OnlineFixture {
 protected:
  // emplace leaves an existing key alone, so a test's own value wins over these defaults: passing
  // ad.sim.seconds as "1" keeps 1, while loadSeconds is still filled in with 0.
  void Start(std::map<std::string, std::string> settings = {}) {
    settings.emplace("ad.sim.loadSeconds", "0");
    settings.emplace("ad.sim.seconds", "2");
    StartGame(settings);
    ASSERT_NE(AdManager::Inst, nullptr) << "the main manager creates the ad manager";
  }
  engine::RewardVideoSdk& sdk() { return engine().Service<engine::RewardVideoSdk>(); }
  // Asking before this holds gets an immediate false, so tests that want a video on screen assert
  // it first.
  bool WaitReady() {
    return StepUntil([&] { return sdk().IsReady(AdManager::Inst->mPlacementId_rewardvideo_all); });
  }
};

// With ad.sim.ready at 0 no video can be the source of the true answer; it has to come from the
// removed-ads state that SetAdPlayCtrl sets.
TEST_F(AdManagerTest, AdsRemovedAnswersTrueBeforeTheCallReturns) {
  Start({{"ad.sim.ready", "0"}});
  game::LocalMgr::GetInstance().SetAdPlayCtrl();
  ASSERT_EQ(game::UserMgr::HasAd, 1);
  Caller c;
  c.Ask();
  EXPECT_EQ(c.answers, 1);
  EXPECT_TRUE(c.isReward);
  EXPECT_EQ(c.errorCode, 0);
  EXPECT_FALSE(sdk().Showing());
  EXPECT_TRUE(engine::Log::Contains("去广告成功"));
  StepFrames(1);
  EXPECT_EQ(c.rewardsApplied, 1);
}

TEST_F(AdManagerTest, NoVideoReadyAnswersFalseWithTheLastLoadError) {
  struct Case {
    std::map<std::string, std::string> settings;
    int expectedCode;
    std::string message;
  };
  std::vector<Case> cases = {
      {{{"ad.sim.ready", "0"}}, 0, "未定义的错误码：0"},
      {{{"ad.sim.loadError", "4001"}}, 4001, "当前广告暂无，请稍后重试"},
      {{{"ad.sim.loadError", "4005"}}, 4005, "未定义的错误码：4005"},
  };
  for (const auto& c : cases) {
    // The framework has already run SetUp before the first case and runs TearDown after the last,
    // so each round first takes down the game it finds and then builds a new one with its own
    // settings.
    TearDown();
    SetUp();
    Start(c.settings);
    StepFrames(1);
    Caller caller;
    caller.Ask();
    EXPECT_EQ(caller.answers, 1);
    EXPECT_FALSE(caller.isReward);
    // The code handed to the listener is that of the failed load, and it stays 0 when no load
    // error was set.
    EXPECT_EQ(caller.errorCode, c.expectedCode);
    EXPECT_EQ(game::UserMgr::ErrorCodeToString(caller.errorCode), c.message);
    EXPECT_TRUE(engine::Log::Contains("广告缓存：False"));
  }
}

TEST_F(AdManagerTest, AWatchedVideoPaysOnTheMainThreadAndTheNextStartsUnrewarded) {
  Start();
  ASSERT_TRUE(WaitReady());
  Caller c;
  c.Ask();
  EXPECT_TRUE(sdk().Showing());
  EXPECT_EQ(c.answers, 0) << "a shown video answers when it closes";
  ASSERT_NE(ScriptRunner::FindActive("RewardVideo/Box/Close"), nullptr) << "the overlay is up";
  StepSeconds(1);
  // DUSK_SHOT_DIR=dir keeps a picture of the overlay for a person to look at.
  if (const char* dir = std::getenv("DUSK_SHOT_DIR"))
    engine().Service<engine::RenderSystem>().SaveScreenshot(std::string(dir) + "/reward-video.png");
  // Together with the second above this makes 2.2 s, just past the 2 s video.
  StepSeconds(1.2);  // sits through the countdown
  EXPECT_TRUE(AdManager::Inst->IsCallBackOk()) << "the reward event came from the worker";
  // Over: the overlay says so rather than "playing" at "0 秒".
  EXPECT_EQ(ScriptRunner::FindActive("RewardVideo/Box/Countdown"), nullptr);
  auto* title = ScriptRunner::FindActive("RewardVideo/Box/Screen/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<engine::Text>()->text(), "广告视频已播完");
  EXPECT_EQ(c.answers, 0);
  sdk().Close();
  ASSERT_TRUE(StepUntil([&] { return c.answers == 1; }));
  EXPECT_TRUE(c.isReward);
  EXPECT_FALSE(c.answeredOffMainThread) << "listeners run on the main thread";
  StepFrames(1);
  EXPECT_EQ(c.rewardsApplied, 1);
  EXPECT_TRUE(c.rewardOnMainThread);
  // The reward flag is down again once the answer is out, so this video's reward cannot pay for
  // the next one.
  EXPECT_FALSE(AdManager::Inst->IsCallBackOk());
  EXPECT_EQ(ScriptRunner::FindActive("RewardVideo"), nullptr);
  for (const char* line : {"广告开始播放：", "广告播放结束", "广告激励回调", "广告被关闭"})
    EXPECT_TRUE(engine::Log::Contains(line)) << line;

  // It loads again by itself; closed before its reward, the next video pays nothing.
  ASSERT_TRUE(WaitReady());
  Caller early;
  early.Ask();
  // Half of the 2 s video, so it closes before the reward event.
  StepSeconds(1);
  sdk().Close();
  ASSERT_TRUE(StepUntil([&] { return early.answers == 1; }));
  EXPECT_FALSE(early.isReward);
  // Gives a wrongly posted reward the frames it would need to run before the count is checked.
  StepFrames(2);
  EXPECT_EQ(early.rewardsApplied, 0);
}

TEST_F(AdManagerTest, TheCountdownRunsWhileTheGameIsPausedAndThePlayerCanClose) {
  Start({{"ad.sim.seconds", "1"}});
  ASSERT_TRUE(WaitReady());
  engine().SetTimeScale(0);  // the level end freezes game time
  Caller c;
  c.Ask();
  // 1.2 s outlasts the 1 s video although game time stands still, so the countdown cannot be
  // running on scaled time.
  StepSeconds(1.2);
  EXPECT_TRUE(AdManager::Inst->IsCallBackOk());
  // The player's own close button on the overlay.
  auto* close = ScriptRunner::FindActive("RewardVideo/Box/Close");
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(sdk().Showing());
  ASSERT_TRUE(Click(close));
  ASSERT_TRUE(StepUntil([&] { return c.answers == 1; }));
  EXPECT_TRUE(c.isReward);
}

// Nothing here closes the video: the failed playback has to lead to the false answer by itself, or
// the caller would wait forever.
TEST_F(AdManagerTest, APlayFailureIsLoggedAndTheVideoClosesWithoutReward) {
  Start({{"ad.sim.playError", "5003"}});
  ASSERT_TRUE(WaitReady());
  Caller c;
  c.Ask();
  ASSERT_TRUE(StepUntil([&] { return c.answers == 1; }));
  EXPECT_FALSE(c.isReward);
  EXPECT_TRUE(engine::Log::Contains("广告视频播放失败 5003"));
}

}  // namespace
}  // namespace dusk::test
