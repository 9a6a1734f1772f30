// SPDX-License-Identifier: MIT
#include "FrontFixture.h"
#include "frame/ActionCallBack.h"
#include "frame/UITipsPanel.h"
#include "front/HeroType.h"
#include "front/UIChangeHeroPanel.h"
#include "front/UILobbyPanel.h"
#include "platform/ui/Image.h"

namespace dusk::test {
namespace {

using game::UIChangeHeroPanel;
using game::UserData;
using game::UserMgr;

// Plays the hero roster by clicks and reads the results back from the saved records. Each owned
// hero is stored under its id, and the hero in play has a second record under the current-hero
// key, so changes to that hero must reach both. Tests with prepared heroes save them before
// OpenRoster, because the lobby and the roster read the store as they open. Unlocking goes through
// the shared ActionAdCallBack list, whose listener must be gone before another video can be
// requested.
class HeroRoster : public FrontTest {
 protected:
  // The lobby has made the starting hero; the roster opens over it with some money.
  UIChangeHeroPanel* OpenRoster(int money) {
    Open<game::UILobbyPanel>();
    // Money is set between the two panels, so the roster reads this amount on opening. The second
    // Open also empties the stack, and only what the lobby saved remains.
    local().SetGameMoney(money);
    return Open<UIChangeHeroPanel>();
  }
  // Dereferences the result, so the hero must have been saved before.
  UserData Saved(int id) { return *local().GetStringClass<UserData>(std::to_string(id)); }
  int Money() { return local().GetGameMoney(); }
  // Saves a hero record; the hero in play is saved under the current-hero key too, so the lobby
  // does not make the starting hero afresh.
  void SaveHero(UserData hero, bool current) {
    local().SetStringClass(std::to_string(hero.ID), hero);
    if (current) local().SetStringClass(UserMgr::CurrentUserName, hero);
  }
  const std::string cards = "UIChangeHero/DownBg/Scroll View/Viewport/Content/";
};

TEST_F(HeroRoster, OwnedHeroesComeFirstAndTheCurrentOneIsSelected) {
  auto* panel = OpenRoster(0);
  EXPECT_EQ(panel->CurrentSelectHeroID, 10003);
  auto* content = Find(cards.substr(0, cards.size() - 1));
  ASSERT_EQ(content->childCount(), 5);
  // 10003 is third in the hero table, so its place at the front comes from being owned.
  EXPECT_EQ(content->GetChild(0)->name(), "10003");
  EXPECT_TRUE(Get<engine::Toggle>(cards + "10003")->isOn());
  // An owned card has no unlock button, while a locked one shows either the video picture or the
  // event lock.
  EXPECT_FALSE(Active(cards + "10003/Bg/AdBtn"));
  EXPECT_TRUE(Active(cards + "10002/Bg/AdBtn"));
  EXPECT_TRUE(Active(cards + "10002/Bg/AdBtn/image"));
  EXPECT_FALSE(Active(cards + "10001/Bg/AdBtn/image"));  // the event hero shows a lock
  EXPECT_EQ(Get<engine::Image>(cards + "10001/Bg/AdBtn")->sprite().name(),
            UIChangeHeroPanel::LockPath);
  EXPECT_TRUE(Active("UIChangeHero/HeroStage/HeroPoint/10003"));
  EXPECT_EQ(TextOf("UIChangeHero/InfoBox/TxtLevelNumber"), "Lv0");
  EXPECT_EQ(TextOf("UIChangeHero/InfoBox/TxtSkillNumber"), "Skill:0");
  EXPECT_EQ(TextOf("UIChangeHero/InfoBox/攻速Row/TxtAttackSpeedValue"), "1.0");
  EXPECT_EQ(TextOf("UIChangeHero/HuaFeiBox/Text"), "100");
}

TEST_F(HeroRoster, StrengtheningCostsTheRowPriceAndLevelsByTheProgressRule) {
  // Hero 10003: LvNum 100 (price and progress per level), Expend 60.
  auto* panel = OpenRoster(1000);
  // At level 0 no point can be spent, though strengthening is possible.
  for (const char* b : {"生命Row/BtnHpAdd", "生命Row/BtnHpReduce", "攻击Row/BtnAttAdd",
                        "攻击Row/BtnAttReduce", "攻速Row/BtnAttSpAdd", "攻速Row/BtnAttSpReduce"})
    EXPECT_FALSE(Usable(std::string("UIChangeHero/InfoBox/") + b)) << b;
  EXPECT_TRUE(Usable("UIChangeHero/BtnQiangHua"));
  // Each click costs 100 and adds 60 progress. The first leaves 60 of the 100 needed, so the level
  // stays 0; the second reaches 120, which gives level 1 and keeps 20.
  ASSERT_TRUE(Click("UIChangeHero/BtnQiangHua"));
  EXPECT_EQ(Money(), 900);
  EXPECT_EQ(Saved(10003).Level, 0);
  EXPECT_FLOAT_EQ(Saved(10003).LvNum, 60);
  ASSERT_TRUE(Click("UIChangeHero/BtnQiangHua"));
  EXPECT_EQ(Money(), 800);
  EXPECT_EQ(TextOf("UIChangeHero/Money/MoneyNumber"), "800");
  UserData hero = Saved(10003);
  EXPECT_EQ(hero.Level, 1);
  EXPECT_EQ(hero.Skill, 1);
  EXPECT_FLOAT_EQ(hero.LvNum, 20);
  // The next level needs 200, twice the row's LvNum, and the price rises with it.
  EXPECT_EQ(panel->LevelUpExpend, 200);
  EXPECT_EQ(TextOf("UIChangeHero/InfoBox/TxtLevelNumber"), "Lv1");
  // The level brought one point, so adding is possible, while reducing stays off because no point
  // is in health yet.
  EXPECT_TRUE(Usable("UIChangeHero/InfoBox/生命Row/BtnHpAdd"));
  EXPECT_FALSE(Usable("UIChangeHero/InfoBox/生命Row/BtnHpReduce"));
  StepSeconds(1);  // the bar fills, drops and settles on 20 of the 200 level 2 needs
  EXPECT_NEAR(panel->LevelValue->fillAmount(), 0.1f, 1e-4);
  // The hero in play follows at once, so a level started now has the new level.
  EXPECT_EQ(local().GetStringClass<UserData>(UserMgr::CurrentUserName)->Level, 1);
}

TEST_F(HeroRoster, OneClickGainsOneLevelAtMostAndTheRestStaysProgress) {
  // The row is changed before the panel opens. 450 progress minus the 100 for level 1 leaves 350,
  // which is more than the 200 for level 2, yet the level rises only once.
  game::StartMgr::csvCtr->HeroData[2].Expend =
      450;  // 10003: more than levels 1 and 2 need (100 + 200)
  OpenRoster(1000);
  ASSERT_TRUE(Click("UIChangeHero/BtnQiangHua"));
  EXPECT_EQ(Saved(10003).Level, 1);
  EXPECT_FLOAT_EQ(Saved(10003).LvNum, 350);
}

TEST_F(HeroRoster, WithTooLittleMoneyTheMoneyShakesAndNothingChanges) {
  // One short of the price of 100, the closest amount that must be refused.
  OpenRoster(99);
  ASSERT_TRUE(Click("UIChangeHero/BtnQiangHua"));
  auto* tip = Top<game::UITipsPanel>();
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->str, "金钱不足");
  EXPECT_EQ(Money(), 99);
  EXPECT_FLOAT_EQ(Saved(10003).LvNum, 0);
}

TEST_F(HeroRoster, AtTheTopLevelStrengtheningIsOffAndTheBarIsFull) {
  UserData top = HeroRecord(10003, "皇家骑士");
  // Takes the limit from the table, so the test still holds if the table's top level changes.
  top.Level = tables().GetHeroData(10003)->LvUpper;
  top.Skill = 2;
  SaveHero(top, true);
  auto* panel = OpenRoster(1000);
  EXPECT_FALSE(Usable("UIChangeHero/BtnQiangHua"));
  EXPECT_FLOAT_EQ(panel->LevelValue->fillAmount(), 1);
}

TEST_F(HeroRoster, PointsMovedToAttackAndBackLeaveTheHeroAsBefore) {
  UserData hero = HeroRecord(10003, "皇家骑士");
  // Level 3 matches three points in all: one free and two in health.
  hero.Level = 3;
  hero.Skill = 1;
  hero.HpAddValue = 2;
  SaveHero(hero, true);
  OpenRoster(0);
  // Read after opening, so the comparison covers only what the clicks change.
  const UserData before = Saved(10003);
  const std::string hp = "UIChangeHero/InfoBox/生命Row/", att = "UIChangeHero/InfoBox/攻击Row/";
  // Taking back both health points raises the free ones from 1 to 3 and leaves nothing more to
  // reduce.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Click(hp + "BtnHpReduce"));
  EXPECT_EQ(Saved(10003).Skill, 3);
  EXPECT_FALSE(Usable(hp + "BtnHpReduce"));
  // Uses up all three free points, after which the add button must switch off.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click(att + "BtnAttAdd"));
  EXPECT_EQ(Saved(10003).AttackAddValue, 3);
  EXPECT_EQ(Saved(10003).Skill, 0);
  EXPECT_FALSE(Usable(att + "BtnAttAdd"));
  const game::HeroData& row = *tables().GetHeroData(10003);
  // The shown attack is the row's base value plus AttUp for each point spent.
  EXPECT_EQ(TextOf(att + "TxtAttackValue"), std::to_string(row.Att + 3 * row.AttUp));
  // Attack must be reduced first, because no free point is left for health. Three come back, two
  // return to health and one stays free, as at the start.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click(att + "BtnAttReduce"));
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Click(hp + "BtnHpAdd"));
  // Comparing whole records also catches a side effect on a field these buttons should not touch.
  EXPECT_EQ(Saved(10003), before);
}

TEST_F(HeroRoster, ALockedCardSelectsNothingAndBackKeepsTheHeroSelectedBefore) {
  // Owned but not current, so the roster opens on another hero and the click has something to
  // change.
  SaveHero(HeroRecord(10005, "枪械大师"), false);
  auto* panel = OpenRoster(0);
  ASSERT_TRUE(Click(cards + "10005"));
  EXPECT_EQ(panel->CurrentSelectHeroID, 10005);
  // The tip of the event hero's lock, then its card is on but nothing is selected.
  ASSERT_TRUE(Click(cards + "10001/Bg/AdBtn"));
  ASSERT_TRUE(Top<game::UITipsPanel>());
  EXPECT_EQ(Top<game::UITipsPanel>()->str, "参与特殊活动解锁");
  // The tip lies over the roster and is closed before going on.
  ASSERT_TRUE(Click("UITipsPanel/Button"));
  EXPECT_EQ(panel->CurrentSelectHeroID, 10005);
  ASSERT_TRUE(Click("UIChangeHero/BackBtn"));
  EXPECT_TRUE(Top<game::UILobbyPanel>());
  // Going back makes the selected hero the current one, and the lobby then shows its name.
  EXPECT_EQ(local().GetStringClass<UserData>(UserMgr::CurrentUserName)->ID, 10005);
  EXPECT_EQ(TextOf("UILobby/HeroStage/NamePlate/HeroName"), "枪械大师");
}

TEST_F(HeroRoster, AVideoAnswerUnlocksTheHeroOrExplainsTheFailure) {
  auto* panel = OpenRoster(0);
  // This is a position in the hero table, not an id. It is set by hand because no unlock button is
  // clicked here.
  panel->LockedHeroIndex = 3;  // 10004 in the hero table
  // Registers the panel's handler as an unlock request would, with the panel as the key.
  game::ActionCallBack::ActionAdCallBack.Add(
      panel, [panel](bool ok, int code) { panel->OnAdCallBack(ok, code); });
  game::ActionCallBack::ActionAdCallBack.Invoke(false, 4001);
  // The listener is removed after a failure too; otherwise it would block the next request.
  EXPECT_FALSE(game::ActionCallBack::ActionAdCallBack.HasListeners());
  ASSERT_TRUE(Top<game::UITipsPanel>());
  EXPECT_EQ(Top<game::UITipsPanel>()->str, "当前广告暂无，请稍后重试");
  EXPECT_FALSE(local().GetStringClass<UserData>("10004"));
  ASSERT_TRUE(Click("UITipsPanel/Button"));

  // Called directly, since the failed answer has already removed the listener.
  panel->OnAdCallBack(true, 0);
  StepFrames(2);  // the unlock runs on the main thread's next frame
  auto hero = local().GetStringClass<UserData>("10004");
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->Level, 0);
  // A new hero takes its starting health from the table.
  EXPECT_EQ(hero->HPMax, tables().GetHeroData(10004)->Hp);
  EXPECT_EQ(panel->CurrentSelectHeroID, 10004);
  EXPECT_FALSE(Active(cards + "10004/Bg/AdBtn"));
  // The card changes from locked to owned without a duplicate being left behind.
  EXPECT_EQ(Find(cards.substr(0, cards.size() - 1))->childCount(), 5);
}

TEST_F(HeroRoster, TheUnlockButtonAsksForOneVideoAtATime) {
  OpenRoster(0);
  // Another panel's video is still pending: the click is ignored.
  int other = 0;
  // The address of a local serves as the key of a foreign listener, so it can be removed later
  // without touching others.
  game::ActionCallBack::ActionAdCallBack.Add(&other, [](bool, int) {});
  ASSERT_TRUE(Click(cards + "10004/Bg/AdBtn"));
  // Still one listener: the panel has not added its own.
  EXPECT_EQ(game::ActionCallBack::ActionAdCallBack.Count(), 1u);
  game::ActionCallBack::ActionAdCallBack.Remove(&other);
  // With the ads removed the video answers at once and the hero is unlocked next frame.
  local().SetAdPlayCtrl();
  ASSERT_TRUE(Click(cards + "10004/Bg/AdBtn"));
  StepFrames(2);
  // The answered request has cleared its listener, so another unlock could follow.
  EXPECT_FALSE(game::ActionCallBack::ActionAdCallBack.HasListeners());
  ASSERT_TRUE(local().GetStringClass<UserData>("10004"));
  EXPECT_FALSE(Active(cards + "10004/Bg/AdBtn"));
  EXPECT_TRUE(Get<engine::Toggle>(cards + "10004")->isOn());
}

TEST_F(HeroRoster, HeroIdsMatchTheHeroTable) {
  // The enum and the table hold the ids separately. Only this direction is checked: a table row
  // without an enum value would go unnoticed.
  const int ids[] = {static_cast<int>(game::HeroType::BaiLuoZu),
                     static_cast<int>(game::HeroType::TuErNiang),
                     static_cast<int>(game::HeroType::HuangJiaQiShi),
                     static_cast<int>(game::HeroType::DunHuangFeiTian),
                     static_cast<int>(game::HeroType::QiangXieDaShi)};
  for (int id : ids) EXPECT_TRUE(tables().GetHeroData(id)) << id;
}

}  // namespace
}  // namespace dusk::test
