// SPDX-License-Identifier: MIT
#include <cmath>
#include <string>
#include <vector>

#include "app/ScriptInput.h"
#include "data/UserMgr.h"
#include "frame/ActionCallBack.h"
#include "frame/GameEnums.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UIGameSuspend.h"
#include "frame/UITipsPanel.h"
#include "level/player/GameUI.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/RoleControl.h"
#include "level/roles/RoleManage.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/render/Light2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"

namespace dusk::test {
namespace {

using game::DayAndNightState;
using game::GameUI;
using game::PlayerCtr;
using game::StartGameMoShi;

// The light changes by 0.4 a second, about 0.00667 a frame. From 1 down to 0.156 that is 0.844 /
// 0.00667 = 126.6, so 127 frames or about 2.12 s.
constexpr float kFrame = 1.f / 60.f;
constexpr float kRampStep = kFrame * 0.4f;

/// The level scene entered from the log-in scene, as the mode selection leaves it.
class LevelHud : public LoginSceneFixture {
 protected:
  // The singletons are static and outlive a test, so they are cleared before a new level is
  // loaded. The component types must be registered by then too, because the scene names them.
  // Panels left from the log-in are popped, so panel counts start at zero.
  void SetUp() override {
    LoginSceneFixture::SetUp();
    GameUI::Instance = nullptr;
    PlayerCtr::GetInstance = nullptr;
    game::RoleManage::Inst = nullptr;
    auto& r = engine().registry();
    r.Register<GameUI>("GameUI");
    r.Register<PlayerCtr>("PlayerCtr");
    r.Register<game::RoleManage>("RoleManage");
    r.Register<game::RoleControl>("RoleControl");
    while (stack().Count()) stack().Pop();
    StepFrames(1);
  }

  game::PanelMgr& stack() { return *game::StartMgr::Inst->panelMgr; }

  /// Loads the level with `heroId` in play and runs its first frame (the HUD starts and
  /// creates the hero); level time counts from there.
  void EnterLevel(StartGameMoShi mode, int index = 3, int heroId = 10001) {
    // Hero, mode and stage index are set before the load, because the level reads them as it
    // starts.
    game::UserMgr::ChuShiHuaUser(heroId);
    game::StartMgr::Inst->SetCurrentMoShi(static_cast<int>(mode));
    game::StartMgr::Inst->GameSceenIndex = index;
    ASSERT_TRUE(engine().LoadSceneNow("TileMapScene"));
    ASSERT_NE(GameUI::Instance, nullptr);
    hud = GameUI::Instance;
    StepFrames(1);
    // The frame just run already counts as level time, so RunTo must not run it again.
    frames = 1;
  }
  /// Steps whole frames until `t` seconds of level time have passed.
  void RunTo(double t) {
    // The target is counted from the start of the level, so rounding does not add up over several
    // calls: RunTo(95) means frame 5700 in all. Times must not go backwards, and frames stepped by
    // other means, EndPhase included, are not counted here.
    int target = static_cast<int>(std::lround(t * 60.0));
    StepFrames(target - frames);
    frames = target;
  }
  /// Lets the current phase run out in the next frame.
  void EndPhase() {
    // Half a frame is left, so the next step of 1/60 s is certain to cross zero, whatever the
    // rounding.
    hud->TimeCtr = kFrame / 2;
    StepFrames(1);
  }
  std::string TextOf(const char* path) {
    auto* go = hud->gameObject()->FindPath(path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  engine::GameObject* Child(const char* path) { return hud->gameObject()->FindPath(path); }
  float PointerAngle() { return Child("DayTime/Bottom/Pointer")->transform().localEulerAngles().z; }
  // Stop records are left out, so the list holds only clips that were set going.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (auto& r : engine().Service<engine::AudioSystem>().Recorded())
      if (r.kind != engine::AudioRecord::Kind::Stop) out.push_back(r.clip);
    return out;
  }
  // Searches the whole recording, so it tells that a clip was played but not when.
  bool Heard(const std::string& clip) {
    for (auto& s : Sounds())
      if (s == clip) return true;
    return false;
  }
  /// The hero controller the HUD made at start.
  PlayerCtr* Hero() { return PlayerCtr::GetInstance; }

  // Borrowed from the scene and null until EnterLevel has run.
  GameUI* hud = nullptr;
  int frames = 0;
};

TEST_F(LevelHud, TheHudCreatesTheHeroInPlayAndShowsItsStartingSupplies) {
  // A hero other than the default 10001, so a HUD that ignored the choice would fail here.
  EnterLevel(StartGameMoShi::ChuangGuan, 3, 10003);
  PlayerCtr* hero = Hero();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->HeroID, 10003);
  EXPECT_EQ(hero->gameObject()->name(), "Role/Player/10003");
  EXPECT_EQ(Child("HeadIcon")->GetComponent<engine::Image>()->sprite().name(),
            "UITexture/UiPanel/HeroImg/10003");
  StepFrames(1);  // the controller's first run sends its starting supplies
  EXPECT_EQ(TextOf("Food/FoodNumber"), "100");
  EXPECT_EQ(TextOf("DanYao/DanYaoNumber"), "50");
  EXPECT_EQ(TextOf("Money/MoneyNumber"), "0");
  EXPECT_EQ(TextOf("HeadIcon/PeoPleNumber"), std::to_string(hero->CurrentPeopleNumber));
  // The first map's lamps are the HUD's now, still as the map template has them.
  ASSERT_TRUE(hero->CurrentScene);
  // The HUD must hold the lamp group of the very map the hero stands in, not that of some other
  // copy.
  EXPECT_EQ(hud->DengGuangLight.get(), hero->CurrentScene->FindPath("ZhangAiWu/dengguang"));
  ASSERT_FALSE(hud->LuDengList.empty());
  for (auto& lamp : hud->LuDengList) EXPECT_FALSE(lamp->activeSelf());
  EXPECT_TRUE(Child("UIArrow")->activeSelf());
}

TEST_F(LevelHud, NightFallsAt150SecondsDayTwoAt190AndTheDialTurnsOncePerCycle) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  std::vector<DayAndNightState> heard;
  // Added after the level has started, so the list holds only later switches. The handler refers
  // to the local vector and must be removed before the test ends.
  game::ActionCallBack::DayAndNightAction.Add(this,
                                              [&](DayAndNightState s) { heard.push_back(s); });
  EXPECT_EQ(TextOf("DayTime/DayText"), "第1天");
  EXPECT_FLOAT_EQ(hud->OneDayTimeLerp, 190);
  // A day of 150 s and a night of 40 s make a cycle of 190 s; the light part of the dial fills 150
  // / 190, about 0.79.
  EXPECT_NEAR(Child("DayTime/Bottom/Top")->GetComponent<engine::Image>()->fillAmount(),
              150.f / 190.f, 1e-6);

  RunTo(95);
  EXPECT_NEAR(PointerAngle(), -180, 0.5);  // clockwise, half a turn

  // Six frames on either side of the limit pin the switch down without depending on the exact
  // frame.
  RunTo(149.9);
  EXPECT_EQ(hud->DayState, DayAndNightState::Day);
  RunTo(150.1);
  EXPECT_EQ(hud->DayState, DayAndNightState::Night);
  EXPECT_EQ(TextOf("DayTime/DayText"), "第1天");  // a night does not advance the day
  EXPECT_EQ(hud->GetCurrentDay(), 1);
  EXPECT_TRUE(Heard("DayBlackBg"));

  RunTo(189.9);
  EXPECT_EQ(hud->DayState, DayAndNightState::Night);
  // 189.9 / 190 of a turn is about -359.8 degrees, so the dial is all but round before it starts
  // again.
  EXPECT_LT(PointerAngle(), -359);
  RunTo(190.1);
  EXPECT_EQ(hud->DayState, DayAndNightState::Day);
  EXPECT_EQ(TextOf("DayTime/DayText"), "第2天");
  EXPECT_TRUE(Heard("DayWhiteBg"));
  EXPECT_NEAR(PointerAngle(), 0, 1);  // the dial started a new turn
  EXPECT_LT(hud->TimeZhiZhen, 0.2f);

  // The second night is due at 190 + 150 = 340 s, which holds only if the first cycle lost no
  // time.
  RunTo(340.1);
  EXPECT_EQ(hud->DayState, DayAndNightState::Night);
  EXPECT_EQ(hud->GetCurrentDay(), 2);
  EXPECT_EQ((std::vector{DayAndNightState::Night, DayAndNightState::Day, DayAndNightState::Night}),
            heard);
  game::ActionCallBack::DayAndNightAction.Remove(this);
}

TEST_F(LevelHud, ASwitchDropsTheOvershootOfTheOldPhase) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  hud->TimeCtr = 0.001f;  // runs out 1/60 s minus a millisecond early
  StepFrames(1);
  EXPECT_EQ(hud->DayState, DayAndNightState::Night);
  // The new phase gets its full 40 s. Carrying the overshoot over would leave about 39.984.
  EXPECT_FLOAT_EQ(hud->TimeCtr, 40);
}

TEST_F(LevelHud, TheLightRampRunsAbout2Point1SecondsAndIsNotClamped) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  engine::Light2D* light = hud->GlobalLight();
  ASSERT_NE(light, nullptr);
  struct Case {
    DayAndNightState into;
    float bound;
  };
  // The order matters: the level starts by day, and the ramp into day begins from the value the
  // night ramp came to rest at.
  for (Case c : {Case{DayAndNightState::Night, 0.156f}, Case{DayAndNightState::Day, 1.f}}) {
    SCOPED_TRACE(c.into == DayAndNightState::Night ? "into night" : "into day");
    const float before = hud->CurrentNumber;
    EndPhase();
    ASSERT_EQ(hud->DayState, c.into);
    // EndPhase has already run the first step of the ramp, so the count starts at one.
    int rampFrames = 1;
    // The limit of 1000 ends the loop if the ramp never stops, and the duration check then fails.
    while (hud->ChangeClor && rampFrames < 1000) {
      StepFrames(1);
      ++rampFrames;
    }
    EXPECT_NEAR(rampFrames * kFrame, 2.11, 0.05);
    // Every frame of the ramp moved the light by a whole step, the last one too.
    const float sign = c.into == DayAndNightState::Night ? -1.f : 1.f;
    // With whole steps only, start and frame count give the end value: from 1, 127 steps lead to
    // about 0.1533.
    EXPECT_NEAR(hud->CurrentNumber, before + sign * kRampStep * rampFrames, 1e-4);
    if (c.into == DayAndNightState::Night) {
      EXPECT_LE(hud->CurrentNumber, c.bound);
      // The light may pass its bound, but by less than one step, so for the night it ends between
      // about 0.1493 and 0.156.
      EXPECT_GT(hud->CurrentNumber, c.bound - kRampStep);
    } else {
      EXPECT_GE(hud->CurrentNumber, c.bound);
      EXPECT_LT(hud->CurrentNumber, c.bound + kRampStep);
    }
    // The last step also reached the light, and the ramp then rests.
    engine::Color expected{hud->CurrentNumber, hud->CurrentNumber, hud->CurrentNumber, 1};
    EXPECT_EQ(light->color(), expected);
    float rest = hud->CurrentNumber;
    StepFrames(30);
    // Compared exactly: once ChangeClor is off, not even a tiny step may follow.
    EXPECT_EQ(hud->CurrentNumber, rest);
  }
}

TEST_F(LevelHud, PauseStopsTheCountdownTheRampAndTheDialTogether) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  EndPhase();
  // 31 of about 127 ramp frames have run, so the pause falls while countdown, light and dial are
  // all moving.
  StepFrames(30);  // in the middle of the night ramp
  ASSERT_TRUE(hud->ChangeClor);
  ASSERT_TRUE(Click("DayTime/Pause"));
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(Heard("CommonClickBg"));
  ASSERT_NE(dynamic_cast<game::UIGameSuspend*>(stack().Top()), nullptr);
  float countdown = hud->TimeCtr, light = hud->CurrentNumber, dial = hud->TimeZhiZhen;
  float angle = PointerAngle();
  StepFrames(120);
  // Exact comparisons are right here, since with a time scale of 0 each of these values must be
  // left untouched.
  EXPECT_EQ(hud->TimeCtr, countdown);
  EXPECT_EQ(hud->CurrentNumber, light);
  EXPECT_EQ(hud->TimeZhiZhen, dial);
  EXPECT_EQ(PointerAngle(), angle);

  ASSERT_TRUE(Click("Continue_Btn"));
  StepFrames(10);
  // All three must move again after the pause; a ramp that had been dropped would keep its old
  // light value.
  EXPECT_LT(hud->TimeCtr, countdown);
  EXPECT_LT(hud->CurrentNumber, light);
  EXPECT_GT(hud->TimeZhiZhen, dial);
}

TEST_F(LevelHud, LosingTheWindowFocusPausesTheLevelOnce) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  // Counted beforehand, so the check below asks for exactly one panel more.
  std::size_t panels = stack().Count();
  input().InjectFocus(false);
  StepFrames(1);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  ASSERT_NE(dynamic_cast<game::UIGameSuspend*>(stack().Top()), nullptr);
  input().InjectFocus(true);
  input().InjectFocus(false);  // already paused: no second pause panel
  StepFrames(1);
  EXPECT_EQ(stack().Count(), panels + 1);
  ASSERT_TRUE(Click("Continue_Btn"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(LevelHud, PanelsStayAboveTheHudAndTakeItsTouches) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  stack().Push(std::make_unique<game::UITipsPanel>("提示"));  // its mask covers the screen
  StepFrames(1);
  // The point is the centre of the HUD's own pause button. If the touch got through, time would
  // stop and a second panel would appear.
  auto at = ScriptInput::ScreenCentre(Child("DayTime/Pause"));
  ASSERT_TRUE(at);
  input().InjectPointerDown(*at);
  StepFrames(1);
  input().InjectPointerUp(*at);
  StepFrames(1);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(stack().Count(), 1u);
}

TEST_F(LevelHud, TwoClicksOnTheAttackTypeBringTheIconsAndMeleeBack) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  PlayerCtr* hero = Hero();
  ASSERT_NE(hero, nullptr);
  engine::Transform& dao = Child("AttackType/Dao")->transform();
  engine::Transform& qiang = Child("AttackType/Qiang")->transform();
  // The home slots are read before any click, while the icons still rest in them.
  const engine::Vec3 front = hud->DaoPos, back = hud->QiangPos;
  // If the slots were close together, the checks for a finished swap would pass without any
  // movement.
  ASSERT_GT(engine::Vec3::Distance(front, back), 10);
  auto near = [](engine::Vec3 a, engine::Vec3 b) { return engine::Vec3::Distance(a, b) < 0.01f; };

  ASSERT_TRUE(Click("AttackType"));
  EXPECT_FALSE(hud->IsJinZan);
  EXPECT_TRUE(Heard("GunGetBg"));
  EXPECT_FALSE(hero->GetCurrentIsJinZhan());
  // 31 frames are about 0.517 s, just past the end of the swap.
  StepFrames(31);  // the 0.5 s swap is over
  EXPECT_TRUE(near(qiang.position(), front));
  EXPECT_TRUE(near(dao.position(), back));
  // The weapon in use sits in front at full size, and the other one behind it at 0.7.
  EXPECT_FLOAT_EQ(qiang.localScale().x, 1);
  EXPECT_FLOAT_EQ(dao.localScale().x, 0.7f);

  ASSERT_TRUE(Click("AttackType"));
  EXPECT_TRUE(hud->IsJinZan);
  EXPECT_TRUE(Heard("CCWeaponGetBg"));
  EXPECT_TRUE(hero->GetCurrentIsJinZhan());
  StepFrames(31);
  EXPECT_TRUE(near(dao.position(), front));
  EXPECT_TRUE(near(qiang.position(), back));
  EXPECT_FLOAT_EQ(dao.localScale().x, 1);
  EXPECT_FLOAT_EQ(qiang.localScale().x, 0.7f);

  // Two quick clicks: the second swap takes over half way and still ends in the home slots.
  ASSERT_TRUE(Click("AttackType"));
  // This swap starts with the icons between their slots, so it has to aim at the stored home
  // positions; aiming at the current ones would leave the icons displaced.
  ASSERT_TRUE(Click("AttackType"));
  StepFrames(31);
  EXPECT_TRUE(hud->IsJinZan);
  EXPECT_TRUE(near(dao.position(), front));
  EXPECT_TRUE(near(qiang.position(), back));
  EXPECT_FLOAT_EQ(qiang.localScale().x, 0.7f);
}

TEST_F(LevelHud, LampsFollowThePhaseAndAMapPlacedAtNightKeepsItsOwnUntilTheNextSwitch) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  // Two maps shaped like the real ones: lamp groups under "ZhangAiWu/dengguang".
  auto makeMap = [](const char* name, bool lampsOn) {
    // The flag is pasted into the template text as a JSON word, so one builder serves maps with
    // lamps on and with lamps off.
    std::string on = lampsOn ? "true" : "false";
    std::string text = R"({"version":1,"root":{"name":")" + std::string(name) +
                       R"(","children":[{"name":"ZhangAiWu","children":[{"name":"dengguang",
        "children":[{"name":"G1","children":[{"name":"L1","active":)" +
                       on + R"(},{"name":"L2","active":)" + on + R"(}]},
                    {"name":"G2","children":[{"name":"L3","active":)" +
                       on + R"(}]}]}]}]}})";
    std::string error;
    auto tmpl = engine::Template::Parse(text, name, error);
    EXPECT_TRUE(tmpl) << error;
    return engine::Instantiate(*tmpl);
  };
  // Lists the lamps in a fixed order, group by group, to match the three-entry lists below.
  auto lampsShown = [](engine::GameObject* map) {
    std::vector<bool> out;
    for (const char* p :
         {"ZhangAiWu/dengguang/G1/L1", "ZhangAiWu/dengguang/G1/L2", "ZhangAiWu/dengguang/G2/L3"})
      out.push_back(map->FindPath(p)->activeSelf());
    return out;
  };
  const std::vector<bool> allOn{true, true, true}, allOff{false, false, false};

  engine::GameObject* first = makeMap("MapA", false);
  hud->ReSetDengGuang(first->transform());
  // The groups are flattened into one list: two lamps from G1, then one from G2, which is why
  // entry 2 is L3.
  EXPECT_EQ(hud->LuDengList.size(), 3u);
  EXPECT_EQ(hud->LuDengList[2].get(), first->FindPath("ZhangAiWu/dengguang/G2/L3"));
  EXPECT_EQ(lampsShown(first), allOff);  // collecting them changes nothing
  EndPhase();
  EXPECT_EQ(lampsShown(first), allOn);

  // Placed during the night with its lamps as the template has them (off, and one map with
  // them on): they stay so until the next switch, then follow the phase.
  engine::GameObject* second = makeMap("MapB", false);
  // Handing over a new map replaces the whole list, so the first map's lamps no longer follow the
  // phase.
  hud->ReSetDengGuang(second);
  StepFrames(10);
  EXPECT_EQ(lampsShown(second), allOff);
  EndPhase();  // day
  EXPECT_EQ(lampsShown(second), allOff);
  // They were lit when the map was given up, and the switch to day did not put them out.
  EXPECT_EQ(lampsShown(first), allOn);  // no longer the HUD's lamps
  EndPhase();                           // night
  EXPECT_EQ(lampsShown(second), allOn);

  engine::GameObject* third = makeMap("MapC", true);
  // This map comes with its lamps lit, so the day switch has something to turn off; on the second
  // map they were off already.
  hud->ReSetDengGuang(third);
  EndPhase();  // day
  EXPECT_EQ(lampsShown(third), allOff);

  // A map without lamps leaves an empty list; a switch then does nothing to lamps.
  std::string error;
  auto bare = engine::Template::Parse(
      R"({"version":1,"root":{"name":"Bare","children":[{"name":"ZhangAiWu","children":[{"name":"dengguang"}]}]}})",
      "Bare", error);
  ASSERT_TRUE(bare) << error;
  hud->ReSetDengGuang(engine::Instantiate(*bare));
  // An empty list also shows that no lamp of the third map was kept.
  EXPECT_TRUE(hud->LuDengList.empty());
  EndPhase();
  // The switch itself must still take place when there are no lamps to change.
  EXPECT_EQ(hud->DayState, DayAndNightState::Night);
}

TEST_F(LevelHud, CountersAddChangesWithoutBounds) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  int people = hud->GetCurrentPeopleNumber(), food = hud->GetCurrentFoodNumber();
  hud->SetCurrentPeopleNumbe(2);
  // Takes away five more than there is, so the count ends at -5 whatever it was before; a floor at
  // zero would show 0.
  hud->SetCurrentFoodNumber(-(food + 5));
  hud->SetCurrentDanYaoNumber(7);
  hud->SetCurrentDanYaoNumber(-3);
  hud->SetCurrentMoneyNumber(120);
  EXPECT_EQ(hud->GetCurrentPeopleNumber(), people + 2);
  EXPECT_EQ(TextOf("HeadIcon/PeoPleNumber"), std::to_string(people + 2));
  EXPECT_EQ(hud->GetCurrentFoodNumber(), -5);
  EXPECT_EQ(TextOf("Food/FoodNumber"), "-5");
  EXPECT_EQ(TextOf("DanYao/DanYaoNumber"), std::to_string(hud->GetCurrentDanYaoNumber()));
  // Compares label and counter with each other, so it checks that they stay in step and not what
  // the amount is.
  EXPECT_EQ(TextOf("Money/MoneyNumber"), std::to_string(hud->GetCurrentMoneyNumber()));
}

TEST_F(LevelHud, TheZombieLabelsAreHiddenOutsideEndlessAndFormatTheirNumbers) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  EXPECT_FALSE(Child("DayTime/ImgZomBieHp")->activeSelf());
  EXPECT_FALSE(Child("DayTime/ImgZomBieAttack")->activeSelf());
  // Shown by hand here, because a stage keeps these labels hidden; only the formatting of the text
  // is under test.
  hud->ShowZomBieShuXing(true);
  hud->ShowZomBieHp(10);
  hud->ShowZomBieAttack(30);
  EXPECT_TRUE(Child("DayTime/ImgZomBieHp")->activeSelf());
  EXPECT_EQ(TextOf("DayTime/ImgZomBieHp/Text"), "+10%");
  EXPECT_EQ(TextOf("DayTime/ImgZomBieAttack/Text"), "+30%");
  hud->SetUIArrow(true);
  EXPECT_TRUE(Child("UIArrow")->activeSelf());
  hud->SetUIArrow(false);
  EXPECT_FALSE(Child("UIArrow")->activeSelf());
}

TEST_F(LevelHud, EndlessZombieHpGrowsATenthEverySevenDays) {
  EnterLevel(StartGameMoShi::WuJing, -2);
  PlayerCtr* hero = Hero();
  ASSERT_NE(hero, nullptr);
  struct Row {
    int day;
    float hpUp;
    const char* label;
  };
  // One tenth for each full seven days: day 6 gives 0, days 7 and 13 give 1, days 14 and 20 give
  // 2. The rows on both sides of a limit catch a count that is off by one.
  const Row rows[] = {{2, 1.0f, "+0%"},   {6, 1.0f, "+0%"},   {7, 1.1f, "+10%"},
                      {13, 1.1f, "+10%"}, {14, 1.2f, "+20%"}, {20, 1.2f, "+20%"}};
  EXPECT_FLOAT_EQ(hero->GetZombieAHPUp(), 1.0f);
  for (const Row& row : rows) {
    // A day takes two phases, and the count only goes up, so the rows must be in rising order.
    while (hud->GetCurrentDay() < row.day) {
      EndPhase();  // night
      EndPhase();  // the next day
    }
    SCOPED_TRACE("day " + std::to_string(row.day));
    EXPECT_FLOAT_EQ(hero->GetZombieAHPUp(), row.hpUp);
    EXPECT_EQ(TextOf("DayTime/ImgZomBieHp/Text"), row.label);
    EXPECT_EQ(TextOf("DayTime/DayText"), "第" + std::to_string(row.day) + "天");
  }
}

TEST_F(LevelHud, OutsideEndlessTheZombieHpStaysWhole) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  PlayerCtr* hero = Hero();
  ASSERT_NE(hero, nullptr);
  // Goes past day 7, where an endless run would already have raised the value to 1.1.
  while (hud->GetCurrentDay() < 8) {
    EndPhase();
    EndPhase();
  }
  EXPECT_FLOAT_EQ(hero->GetZombieAHPUp(), 1.0f);
  EXPECT_FALSE(Child("DayTime/ImgZomBieHp")->activeSelf());
}

TEST_F(LevelHud, HoldingTheGatherButtonGathersTheBandUntilReleased) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  PlayerCtr* hero = Hero();
  ASSERT_NE(hero, nullptr);
  auto member = [](const char* name) {
    // A bare role without a template is enough, since only its gather flag is read.
    return engine::GameObject::Create(name)->AddComponent<game::RoleControl>();
  };
  game::RoleControl* a = member("A");
  hero->addPeoPle(a);
  auto at = ScriptInput::ScreenCentre(Child("BtnJiHe"));
  ASSERT_TRUE(at);
  input().InjectPointerDown(*at);
  StepFrames(1);
  // The press itself sets the flag on those who are in the band at that moment.
  EXPECT_TRUE(a->IsJiHe);
  game::RoleControl* late = member("Late");
  hero->addPeoPle(late);  // joins while the button is held
  StepFrames(5);
  // Five frames of holding do not reach the newcomer, so the flag is set once per press and not on
  // each frame.
  EXPECT_FALSE(late->IsJiHe);
  input().InjectPointerUp(*at);
  StepFrames(1);
  EXPECT_FALSE(a->IsJiHe);
  // The release also covers the newcomer, so a member who joins during a hold is not left
  // gathered.
  EXPECT_FALSE(late->IsJiHe);
}

}  // namespace
}  // namespace dusk::test
