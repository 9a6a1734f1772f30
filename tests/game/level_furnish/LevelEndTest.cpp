// SPDX-License-Identifier: MIT
// The end of a level: the end point by mode, the victory and defeat screens, the payout, the
// rewards of a stage victory and the two rewarded videos.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "FurnishFixture.h"
#include "data/LocalMgr.h"
#include "frame/ActionCallBack.h"
#include "frame/UITipsPanel.h"
#include "game/online/ScriptedServer.h"
#include "level/player/PlayerEndPoint.h"
#include "level/roles/UIGameEnd.h"
#include "online/AdManager.h"
#include "online/HttpClass.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/sdk/RewardVideoSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace dusk::test {
namespace {

using game::StartGameMoShi;
using game::UIGameEnd;

// Plays levels to their end and checks what the level-end panel shows, pays, stores and reports.
// The tests walk the hero to the end point, let it die or push the panel directly, then use its
// buttons: collecting pays the money and leaves for the lobby, one video triples the sum, the
// other revives the hero. Derived fixtures change the game mode or put a scripted server behind
// the requests. The panel stops game time, and a video's reward is applied on the frame loop, so
// frames are stepped between asking for a video and checking its effect.
class LevelEnd : public FurnishLevel {
 protected:
  // The stack owns the panel; the returned pointer is borrowed and ends with the panel. It is null
  // if something of another type lies on top.
  UIGameEnd* Open(bool victory) {
    stack().Push(std::make_unique<UIGameEnd>(victory));
    return dynamic_cast<UIGameEnd*>(stack().Top());
  }
  UIGameEnd* Top() { return dynamic_cast<UIGameEnd*>(stack().Top()); }
  // A missing label gives a text that matches no expected value, so the check fails with a
  // readable message and the test does not crash.
  static std::string Text(const engine::Text* t) { return t ? t->text() : "<none>"; }
  static int Money() { return game::LocalMgr::GetInstance().GetGameMoney(); }
  // Read from the store and not from UserMgr's copy, so a count raised only in memory would not
  // pass. -1 means that no record is stored.
  static int StoredTenDraws() {
    auto daily = game::LocalMgr::GetInstance().GetStringClass<game::DailyRefresh>("NewDay");
    return daily ? daily->TenNum : -1;
  }
  // -1 covers both a missing list and an index past its end, which keeps them apart from 0, a
  // stage that is still closed.
  static int StoredOpen(std::size_t at) {
    auto list =
        game::LocalMgr::GetInstance().GetStringClass<game::CheckPointClass>("CheckPointList");
    return list && at < list->checkPointList.size() ? list->checkPointList[at].isOpen : -1;
  }
  engine::GameObject* EndPoint() { return hero->CurrentScene->FindPath("EndPoint"); }
  /// Ads removed for this player: every video answers "rewarded" at once.
  static void VideosPayAtOnce() { game::LocalMgr::GetInstance().SetAdPlayCtrl(); }
  engine::RewardVideoSdk& Sdk() { return engine().Service<engine::RewardVideoSdk>(); }
};

TEST_F(LevelEnd, TheEndOfAStageEndsTheLevelOnceWithTheVictoryScreen) {
  hero->CurrentMoneyNumber = 40;
  HeroTo(EndPoint()->transform().position());
  StepFrames(2);
  UIGameEnd* end = Top();
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->GameState);
  EXPECT_TRUE(end->GameSuccessGo->activeSelf());
  EXPECT_FALSE(end->GameFailGo->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_EQ(Text(end->getMoneyNum), "40");
  auto* point = EndPoint()->GetComponent<game::PlayerEndPoint>();
  EXPECT_TRUE(point->IsNext);
  EXPECT_FALSE(EndPoint()->GetComponent<engine::BoxCollider2D>()->enabled());

  // The screen's animation runs although the game stands still.
  engine::GameObject* submit = end->Submit_Btn->gameObject();
  // At 0.3 seconds the button is still shrunk to nearly nothing, and at 1.3 it has full size. With
  // the time scale at 0, an animation tied to game time would never get there.
  StepSeconds(0.3);
  EXPECT_LT(submit->transform().localScale().x, 0.01f);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(submit->transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(end->AD_Btn->transform().localScale().x, 1);
  EXPECT_TRUE(end->getMoneyNum->gameObject()->activeSelf());
  EXPECT_TRUE(end->getCJNum->gameObject()->activeSelf());

  // Walking over it again does nothing more.
  stack().Pop();
  // The panel was popped without using its buttons, so game time is started again by hand.
  engine::Time::SetTimeScale(1);
  // The hero goes away first, so that coming back is a new arrival at the end point.
  HeroTo(StartPoint());
  StepFrames(3);
  HeroTo(EndPoint()->transform().position());
  StepFrames(3);
  EXPECT_EQ(stack().Count(), 0u);
}

TEST_F(LevelEnd, DefeatPaysHalfAndTheTripleIsThreeTimesTheHerosMoney) {
  hero->CurrentMoneyNumber = 7;
  const int before = Money();
  UIGameEnd* end = Open(false);
  EXPECT_TRUE(end->GameFailGo->activeSelf());
  EXPECT_FALSE(end->GameSuccessGo->activeSelf());
  // Half of 7 is rounded down to 3. The triple further down starts from the hero's 7 and not from
  // this 3, which gives 21.
  EXPECT_EQ(Text(end->getMoneyNum), "3");
  StepSeconds(2);
  VideosPayAtOnce();
  ASSERT_TRUE(Click("UIGameEnd/GameFailGo/AD_Btn"));
  StepFrames(1);  // the reward is applied on the frame loop
  EXPECT_EQ(Text(end->getMoneyNum), "21");
  EXPECT_FALSE(end->AD_Btn->interactable());
  EXPECT_FALSE(end->Resurrection_Btn->interactable());
  // After the triple the revive is not possible, and the triple not twice.
  end->ResurrectionBtnFunc();
  // Calling the handlers directly gets past the disabled buttons, so the refusal has to lie in the
  // handlers themselves.
  end->AdBtnFunc();
  StepFrames(2);
  EXPECT_EQ(Text(end->getMoneyNum), "21");
  EXPECT_EQ(Top(), end);
  // A revive would have set game time running, so 0 shows that none took place.
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  ASSERT_TRUE(Click("UIGameEnd/GameFailGo/Submit_Btn"));
  EXPECT_EQ(Money(), before + 21);
}

TEST_F(LevelEnd, CollectPaysIntoTheStoreBeforeTheSceneChangesAndOnlyOnce) {
  hero->CurrentMoneyNumber = 40;
  const int before = Money();
  UIGameEnd* end = Open(true);
  end->SubmitBtnFunc();
  EXPECT_EQ(Money(), before + 40) << "in the store before a frame has passed";
  EXPECT_TRUE(end->Paid());
  // A second payment would show here as 80 more than before, and a triple after paying would add
  // to the sum as well.
  end->SubmitBtnFunc();
  end->AdBtnFunc();
  EXPECT_EQ(Money(), before + 40);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  StepFrames(2);
  EXPECT_EQ(engine::Engine::Instance().activeScene()->name(), "LobbyScene");
  EXPECT_EQ(Money(), before + 40);
}

TEST_F(LevelEnd, AnAdAnswerAfterThePanelHasGoneTouchesNothing) {
  engine().settings().Set("ad.sim.seconds", "0.3");
  engine().settings().Set("ad.sim.autoClose", "1");
  hero->CurrentMoneyNumber = 10;
  const int before = Money();
  UIGameEnd* end = Open(false);
  // The video must have loaded first, since the test expects it to be showing as soon as it is
  // asked for.
  ASSERT_TRUE(StepUntil(
      [this] { return Sdk().IsReady(game::AdManager::Inst->mPlacementId_rewardvideo_all); }));
  end->ResurrectionBtnFunc();  // a video is showing ...
  ASSERT_TRUE(Sdk().Showing());
  end->SubmitBtnFunc();  // ... when the level is left all the same
  StepFrames(2);
  EXPECT_EQ(engine::Engine::Instance().activeScene()->name(), "LobbyScene");
  // This callback is shared and outlives the panel, so a handler left behind would be called on a
  // destroyed object when the video ends.
  EXPECT_FALSE(game::ActionCallBack::ActionAdCallBack.HasListeners())
      << "the panel took its handler along";
  ASSERT_TRUE(StepUntil([this] { return !Sdk().Showing(); }));  // the reward is paid: to nobody
  StepFrames(3);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  // Defeat pays half of the 10, once; the late reward adds nothing to it.
  EXPECT_EQ(Money(), before + 5);
  EXPECT_EQ(stack().Count(), 1u) << "only the lobby";
}

TEST_F(LevelEnd, TheHerosDeathShowsTheDefeatAndAVideoRevivesItAsOftenAsWanted) {
  hero->CurrentMoneyNumber = 9;
  // The second death shows that a revive is not used up by the first.
  for (int death = 0; death < 2; ++death) {
    // One more than the maximum kills the hero even at full health.
    hero->PlayerHit(hero->MaxHP + 1, false);
    StepSeconds(3);  // the death animation plays out, then the game freezes
    UIGameEnd* end = Top();
    ASSERT_NE(end, nullptr) << "death " << death;
    EXPECT_FALSE(end->GameState);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    // Half of 9, rounded down. It is 4 on both passes, so neither dying nor reviving costs the
    // hero its money.
    EXPECT_EQ(Text(end->getMoneyNum), "4");
    StepSeconds(2);
    VideosPayAtOnce();
    ASSERT_TRUE(Click("UIGameEnd/GameFailGo/Resurrection_Btn"));
    StepFrames(1);
    EXPECT_EQ(stack().Count(), 0u);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FLOAT_EQ(hero->CurrentHp, hero->MaxHP);
    EXPECT_EQ(hero->roleState, game::RoleState::Idle);
  }
}

TEST_F(LevelEnd, AFailedVideoLeavesTheScreenAsItWasWithAMessage) {
  hero->CurrentMoneyNumber = 8;
  hero->PlayerHit(hero->MaxHP / 2, false);  // hurt, so that a revive would show
  const float hurt = hero->CurrentHp;
  ASSERT_LT(hurt, hero->MaxHP);
  UIGameEnd* end = Open(false);
  StepSeconds(2);
  // A video is loaded before the errors are switched on, so the first click fails while playing
  // and the second for want of a video.
  ASSERT_TRUE(StepUntil(
      [this] { return Sdk().IsReady(game::AdManager::Inst->mPlacementId_rewardvideo_all); }));
  // The video fails as it starts, and no other one loads after it.
  engine().settings().Set("ad.sim.playError", "4001");
  engine().settings().Set("ad.sim.loadError", "4001");
  auto tipsShown = [this] { return dynamic_cast<game::UITipsPanel*>(stack().Top()) != nullptr; };
  // Reads the box without a null check, so it may be called only once tipsShown has held.
  auto tips = [this] { return dynamic_cast<game::UITipsPanel*>(stack().Top())->str; };
  ASSERT_TRUE(Click("UIGameEnd/GameFailGo/AD_Btn"));
  ASSERT_TRUE(StepUntil(tipsShown));
  // The message and the log carry code 0, not the 4001 given to the simulated video.
  EXPECT_EQ(tips(), "未定义的错误码：0");
  EXPECT_TRUE(engine::Log::Contains("激励广告奖励失败，错误码：0 UIGameEnd"));
  ASSERT_TRUE(Click("UITipsPanel/Button"));
  EXPECT_EQ(Top(), end);
  EXPECT_EQ(Text(end->getMoneyNum), "4");
  // Both buttons must stay usable, or the player could not try again.
  EXPECT_TRUE(end->AD_Btn->interactable());
  EXPECT_TRUE(end->Resurrection_Btn->interactable());
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  // The player tries again: no video could load, and the message says so.
  StepSeconds(1);
  ASSERT_TRUE(Click("UIGameEnd/GameFailGo/Resurrection_Btn"));
  ASSERT_TRUE(StepUntil(tipsShown));
  EXPECT_EQ(tips(), "当前广告暂无，请稍后重试");
  ASSERT_TRUE(Click("UITipsPanel/Button"));
  EXPECT_EQ(Top(), end);
  EXPECT_FLOAT_EQ(hero->CurrentHp, hurt) << "not revived";
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
}

// The band is the number of people on the HUD at the end, the line is the text the victory screen
// must show for it, and granted is how many ten-draws are added to the stored count.
struct BandCase {
  int band;
  const char* line;
  int granted;
};

class StageVictory : public LevelEnd, public ::testing::WithParamInterface<BandCase> {};

TEST_P(StageVictory, ABandOfFiveEarnsAFreeTenDraw) {
  const BandCase c = GetParam();
  // The setter adds its argument to the current number, so the difference is passed: from 1 person
  // to a band of 4 it is 3.
  hud->SetCurrentPeopleNumbe(c.band - hud->GetCurrentPeopleNumber());
  // Taken before the panel opens, because opening it is what grants the draw.
  const int before = StoredTenDraws();
  UIGameEnd* end = Open(true);
  EXPECT_EQ(Text(end->getCJNum), c.line);
  EXPECT_EQ(StoredTenDraws(), before + c.granted);
  // The copy in memory must agree with the store, or a later save could undo the grant.
  EXPECT_EQ(game::UserMgr::dailyRefresh->TenNum, before + c.granted);
}

// Four is just below the limit and five is on it. Seven still earns one draw, so the grant does
// not grow with the band.
INSTANTIATE_TEST_SUITE_P(Bands, StageVictory,
                         ::testing::Values(BandCase{4, "十连抽机会0次", 0},
                                           BandCase{5, "十连抽机会1次", 1},
                                           BandCase{7, "十连抽机会1次", 1}),
                         [](const auto& info) { return "band" + std::to_string(info.param.band); });

// The list holds the tutorial at 0, the endless run at 1 and stage n at n + 1.
TEST_F(LevelEnd, WinningAStageOpensTheNextOneAndSavesIt) {
  game::StartMgr::Inst->GameSceenIndex = 1;
  // Entry 3 is stage 2, by the rule n + 1.
  EXPECT_EQ(StoredOpen(3), 0);
  Open(true);
  // The index moves on as the panel opens, before a button is pressed.
  EXPECT_EQ(game::StartMgr::Inst->GameSceenIndex, 2);
  EXPECT_EQ(StoredOpen(3), 1);
  stack().Pop();
  // Winning stage 1 again: stage 2 stays open, and the index moves on from the stage played.
  game::StartMgr::Inst->GameSceenIndex = 1;
  Open(true);
  EXPECT_EQ(game::StartMgr::Inst->GameSceenIndex, 2);
  EXPECT_EQ(StoredOpen(3), 1);
  stack().Pop();
  // The last stage opens nothing.
  game::StartMgr::Inst->GameSceenIndex = 16;
  Open(true);
  // With the index at 16 there is no stage to move on to, so it must keep its value.
  EXPECT_EQ(game::StartMgr::Inst->GameSceenIndex, 16);
}

// Only the mode differs. The inherited SetUp asks for it through the virtual call, so the level is
// already a tutorial when the test body starts.
class TutorialEnd : public LevelEnd {
  StartGameMoShi Mode() const override { return StartGameMoShi::JiaoCheng; }
};

TEST_F(TutorialEnd, TheTutorialsVictoryHidesTheTenDrawLineAndOpensNothing) {
  // Six more people would earn a draw on a stage, so an unchanged count comes from the mode and
  // not from a small band.
  hud->SetCurrentPeopleNumbe(6);
  const int draws = StoredTenDraws();
  game::StartMgr::Inst->GameSceenIndex = 0;
  HeroTo(EndPoint()->transform().position());
  StepFrames(2);
  UIGameEnd* end = Top();
  ASSERT_NE(end, nullptr);
  // Waits until the screen's animation has run, so that a line coming up late would be caught.
  StepSeconds(2);
  EXPECT_FALSE(end->getCJNum->gameObject()->activeSelf());
  EXPECT_EQ(StoredTenDraws(), draws);
  EXPECT_EQ(game::StartMgr::Inst->GameSceenIndex, 0);
}

class EndlessEnd : public LevelEnd {
  StartGameMoShi Mode() const override { return StartGameMoShi::WuJing; }
};

TEST_F(EndlessEnd, TheEndOfAnEndlessMapPlacesTheNextBehindTheLoadingPanel) {
  // The reference turns false once the map is destroyed, which a plain pointer could not tell.
  engine::Ref<engine::GameObject> first = hero->CurrentScene;
  HeroTo(EndPoint()->transform().position());
  StepFrames(2);
  EXPECT_FALSE(first) << "the old map has gone";
  ASSERT_TRUE(hero->CurrentScene);
  // The number is 2 after a single change of map.
  EXPECT_EQ(hero->GetQieHuanNumber(), 2);
  EXPECT_EQ(HeroAt(),
            engine::Vec2(hero->CurrentScene->FindPath("PlayerInitPoint")->transform().position()));
  EXPECT_NE(dynamic_cast<game::UISceneLoading*>(stack().Top()), nullptr);
  StepSeconds(3.1);
  EXPECT_EQ(stack().Count(), 0u);
  EXPECT_FALSE(EndPoint()->GetComponent<game::PlayerEndPoint>()->IsNext) << "the new map's own end";
}

class DefenceEnd : public LevelEnd {
  StartGameMoShi Mode() const override { return StartGameMoShi::FangShou; }
};

TEST_F(DefenceEnd, TheEndPointOnlySwitchesItselfOff) {
  HeroTo(EndPoint()->transform().position());
  StepFrames(3);
  // In this mode reaching the end point opens no panel, although the point is marked as used and
  // its box is switched off.
  EXPECT_EQ(stack().Count(), 0u);
  EXPECT_TRUE(EndPoint()->GetComponent<game::PlayerEndPoint>()->IsNext);
  EXPECT_FALSE(EndPoint()->GetComponent<engine::BoxCollider2D>()->enabled());
}

// The run goes to the game server when the player collects, with the HUD's counters; the
// tutorial reports nothing. Each video asked for sends its statistic first.
class ReportedEnd : public LevelEnd {
 protected:
  /// What the server answers every request with.
  virtual std::string Reply() const { return R"({"code":1,"msg":"","data":{}})"; }
  void SetUp() override {
    LevelEnd::SetUp();
    // The server starts after the level has been entered, so its list holds only what is sent from
    // here on. The reply is copied into the handler once and not asked for again with each
    // request.
    server = std::make_unique<ScriptedServer>(
        [reply = Reply()](const httplib::Request&, httplib::Response& res) {
          res.status = 200;
          res.set_content(reply, "application/json");
        });
    engine().settings().Set("net.offline", "0");
    game::HttpClass::SetBase(server->base());
  }
  // Gives the bodies sent to one path in the order in which the server lists them. A body that is
  // not valid JSON throws and fails the test.
  std::vector<nlohmann::json> Sent(const std::string& path) {
    std::vector<nlohmann::json> out;
    for (const auto& r : server->requests())
      if (r.path == path) out.push_back(nlohmann::json::parse(r.body));
    return out;
  }
  std::unique_ptr<ScriptedServer> server;
};

TEST_F(ReportedEnd, CollectingReportsTheRunAndEachVideoItsStatistic) {
  hero->CurrentMoneyNumber = 30;
  // The hero and the HUD hold separate money counters: the panel pays from the hero's, while the
  // report takes the HUD's counters, so both are set.
  hud->SetCurrentMoneyNumber(30);
  hud->SetCurrentPeopleNumbe(2);
  hero->KillZombieNumber = 4;
  UIGameEnd* end = Open(false);
  VideosPayAtOnce();
  end->AdBtnFunc();
  // Read without stepping a frame, since the statistic must have arrived by the time the call
  // returns.
  auto stats = Sent("/trunel");
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0]["type"], UIGameEnd::kAdTriple);
  StepFrames(1);
  end->SubmitBtnFunc();
  auto runs = Sent("/trunelgame");
  ASSERT_EQ(runs.size(), 1u);
  const nlohmann::json& run = runs[0];
  EXPECT_EQ(run["model"], 0);
  EXPECT_EQ(run["map"], 1);
  // The hero alone counts as 1, and the two added above make 3.
  EXPECT_EQ(run["pnum"], 3);
  EXPECT_EQ(run["bullet"], 50);
  EXPECT_EQ(run["food"], 100);
  // The report gives the money collected in the run, not the 90 that the triple pays out.
  EXPECT_EQ(run["money"], 30);
  EXPECT_EQ(run["killzom"], 4);
  EXPECT_EQ(run["day"], 1);
  EXPECT_EQ(run["modelnum"], 0);
}

// Nothing to triple: the button is shown disabled, and no video (nor its statistic) is asked
// for. One coin is something: the defeat pays none of it, but the triple pays three.
struct TripleCase {
  bool victory;
  int money;
  // Decides three expectations at once: whether the button is enabled, whether one statistic or
  // none is sent, and whether the sum is tripled or stays 0.
  bool offered;
};

class TripleOffer : public ReportedEnd, public ::testing::WithParamInterface<TripleCase> {};

TEST_P(TripleOffer, IsMadeOnlyWithMoneyToTriple) {
  const TripleCase c = GetParam();
  hero->CurrentMoneyNumber = c.money;
  UIGameEnd* end = Open(c.victory);
  StepSeconds(2);  // the buttons have come up
  VideosPayAtOnce();
  EXPECT_EQ(end->AD_Btn->interactable(), c.offered);
  const std::string screen = c.victory ? "GameSuccessGo" : "GameFailGo";
  // The click must succeed for a disabled button too, so its result says only that the button was
  // found, not that it did anything.
  ASSERT_TRUE(Click("UIGameEnd/" + screen + "/AD_Btn"));
  if (!c.offered) end->AdBtnFunc();  // nor when asked for directly
  StepFrames(1);
  EXPECT_EQ(Sent("/trunel").size(), c.offered ? 1u : 0u);
  // One coin gives 3 and two give 6.
  EXPECT_EQ(Text(end->getMoneyNum), std::to_string(c.offered ? c.money * 3 : 0));
}

INSTANTIATE_TEST_SUITE_P(Money, TripleOffer,
                         ::testing::Values(TripleCase{true, 0, false}, TripleCase{false, 0, false},
                                           TripleCase{false, 1, true}, TripleCase{true, 2, true}),
                         [](const auto& info) {
                           // Test names must be unique, and the sum 0 occurs with both outcomes,
                           // so the outcome is part of the name.
                           return std::string(info.param.victory ? "victory" : "defeat") +
                                  std::to_string(info.param.money);
                         });

// The ad statistics' refusal puts a message box above the level-end panel before the video is
// shown; the reward the video earned still reaches the panel under it.
class RefusedStatisticsEnd : public ReportedEnd {
 protected:
  // Code 0 makes the answer a refusal, where the inherited reply has 1; its msg is the text the
  // box shows.
  std::string Reply() const override { return R"({"code":0,"msg":"统计暂停","data":{}})"; }
  game::UITipsPanel* TopTips() { return dynamic_cast<game::UITipsPanel*>(stack().Top()); }
};

TEST_F(RefusedStatisticsEnd, AWatchedReviveBringsTheHeroBackUnderTheMessageBox) {
  hero->CurrentMoneyNumber = 6;
  hero->PlayerHit(hero->MaxHP + 1, false);
  StepSeconds(3);  // the fall, then the defeat screen
  UIGameEnd* end = Top();
  ASSERT_NE(end, nullptr);
  StepSeconds(2);
  VideosPayAtOnce();
  ASSERT_TRUE(Click("UIGameEnd/GameFailGo/Resurrection_Btn"));
  StepFrames(1);
  ASSERT_NE(TopTips(), nullptr);
  EXPECT_EQ(TopTips()->str, "统计暂停");
  // Counted while the box is still open, so the one entry left is the box itself.
  EXPECT_EQ(stack().Count(), 1u) << "the level-end panel has gone from under the box";
  EXPECT_FLOAT_EQ(hero->CurrentHp, hero->MaxHP);
  EXPECT_EQ(hero->roleState, game::RoleState::Idle);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  ASSERT_TRUE(Click("UITipsPanel/Button"));
  EXPECT_EQ(stack().Count(), 0u);
}

TEST_F(RefusedStatisticsEnd, AWatchedTripleTriplesUnderTheMessageBox) {
  hero->CurrentMoneyNumber = 7;
  const int before = Money();
  UIGameEnd* end = Open(false);
  StepSeconds(2);
  VideosPayAtOnce();
  ASSERT_TRUE(Click("UIGameEnd/GameFailGo/AD_Btn"));
  StepFrames(1);
  ASSERT_NE(TopTips(), nullptr);
  // The panel is covered but not destroyed, so the pointer is still good and its label can be read
  // under the box.
  EXPECT_EQ(Text(end->getMoneyNum), "21");
  EXPECT_FALSE(end->Resurrection_Btn->interactable());
  ASSERT_TRUE(Click("UITipsPanel/Button"));
  // Closing the box uncovers the same panel, and its collect button then pays the tripled sum.
  EXPECT_EQ(Top(), end);
  ASSERT_TRUE(Click("UIGameEnd/GameFailGo/Submit_Btn"));
  EXPECT_EQ(Money(), before + 21);
}

class ReportedTutorialEnd : public ReportedEnd {
  StartGameMoShi Mode() const override { return StartGameMoShi::JiaoCheng; }
};

TEST_F(ReportedTutorialEnd, TheTutorialReportsNothing) {
  UIGameEnd* end = Open(true);
  end->SubmitBtnFunc();
  // The two frames let the scene change and give a late report time to show up before the list is
  // checked.
  StepFrames(2);
  EXPECT_TRUE(Sent("/trunelgame").empty());
  EXPECT_EQ(engine::Engine::Instance().activeScene()->name(), "LobbyScene");
}

}  // namespace
}  // namespace dusk::test
