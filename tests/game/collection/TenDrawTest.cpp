// SPDX-License-Identifier: MIT
#include <map>

#include "CollectionFixture.h"
#include "app/ScriptRunner.h"
#include "collection/ChoukaOdds.h"
#include "collection/UIChoukaOdds.h"
#include "frame/UITipsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace dusk::test {
namespace {

using game::TenUI;

class TenDraw : public CollectionTest {
 protected:
  static std::optional<int> PitySaved(int quality) {
    auto r =
        game::LocalMgr::GetInstance().GetStringClass<game::UserChouData>(std::to_string(quality));
    return r ? std::optional<int>(r->AddWeight) : std::nullopt;
  }
  static int ChoukaNum() {
    return game::LocalMgr::GetInstance()
        .GetStringClass<game::ChouKaNum>(game::UserMgr::CurrentUserChoukaNum)
        ->ChoukaNum;
  }
  static bool Picked(const TenUI& ten, int row) {
    for (const auto& c : ten.Dealt)
      if (c.row == row) return true;
    return false;
  }
  static engine::GameObject* SlotCard(int slot) {
    engine::GameObject* s = ScriptRunner::FindActive("TenUI/List/Slot" + std::to_string(slot));
    return s && s->childCount() > 0 ? s->GetChild(s->childCount() - 1) : nullptr;
  }
};

TEST_F(TenDraw, TheFirstTenDrawEndsOnTheGoldRowWithoutPityAndTheSecondGoesOn) {
  TenUI* ten = PushTenDraw();
  ASSERT_TRUE(ten);
  ASSERT_EQ(ten->Dealt.size(), 10u);
  EXPECT_EQ(ten->Dealt[9].row, 0);
  EXPECT_EQ(ten->Dealt[9].quality, game::kGoldQuality);
  EXPECT_EQ(ChoukaNum(), 0);
  EXPECT_FALSE(PitySaved(4));  // no pity update on the first path
  EXPECT_FALSE(PitySaved(3));

  FinishTenDraw();
  ten->StartTenDraw();
  EXPECT_EQ(ChoukaNum(), 1);
  EXPECT_TRUE(PitySaved(4));
  EXPECT_TRUE(PitySaved(3));
}

TEST_F(TenDraw, PityWeightsRiseOnceTwiceAndFallBackWhenTheRowComesUp) {
  TenUI* ten = PushTenDraw();  // any panel: the pity step reads only weightAdd and the store
  rows()[0].Weight = 3;
  rows()[0].WeightAdd = 2;
  rows()[1].Weight = 20;
  rows()[1].WeightAdd = 5;
  engine::Prefs::DeleteKey("4");
  engine::Prefs::DeleteKey("3");
  struct Step {
    std::vector<std::string> picked;
    int gold, goldSaved, purple, purpleSaved;
  } steps[] = {
      {{"5", "6"}, 5, 7, 25, 30},        // neither: W + A, saved W + 2A
      {{"7"}, 7, 9, 30, 35},             // neither again: the saved weight, saved one step on
      {{"2", "1", "3"}, 9, 11, 20, 25},  // purple picked (slot 1): back to 20, saved 20 + A
      {{"4", "0"}, 3, 5, 25, 30},        // gold picked: back to 3, saved 3 + A
  };
  for (const auto& s : steps) {
    ten->weightAdd = s.picked;
    ten->PityUpdate(0, 3, "抽到金了", "没抽到金");
    ten->PityUpdate(1, 20, "抽到紫了", "没抽到紫");
    EXPECT_EQ(rows()[0].Weight, s.gold);
    EXPECT_EQ(PitySaved(4), s.goldSaved);
    EXPECT_EQ(rows()[1].Weight, s.purple);
    EXPECT_EQ(PitySaved(3), s.purpleSaved);
  }
}

// A bonus record the game cannot have written makes the row start over from no bonus; before,
// 2^31-1 wrapped to a negative weight and -1000000 was taken as it stood.
TEST_F(TenDraw, ABonusRecordOutOfRangeOrUnreadableStartsTheRowOver) {
  TenUI* ten = PushTenDraw();
  struct Case {
    const char* stored;
    int weight, saved;
  } cases[] = {
      {R"({"AddWeight":-1000000})", 0, 2},
      {R"({"AddWeight":2147483647})", 0, 2},
      {R"({"AddWeight":"x"})", 5, 7},  // unreadable: as if there were none
      {"[]", 5, 7},
      {"x", 5, 7},
  };
  for (const Case& c : cases) {
    rows()[0].Weight = 3;
    rows()[0].WeightAdd = 2;
    engine::Prefs::SetString("4", c.stored);
    ten->weightAdd = {"5"};  // the gold row not picked
    ten->PityUpdate(0, 3, "抽到金了", "没抽到金");
    EXPECT_EQ(rows()[0].Weight, c.weight) << c.stored;
    EXPECT_EQ(PitySaved(4), c.saved) << c.stored;
  }
}

// The counter at the top of an int stops at its cap: it neither wraps to a negative number nor
// sends the player back to the first ten-draw's sure gold card.
TEST_F(TenDraw, TheCounterAtTheTopOfAnIntStaysAtItsCap) {
  game::UserMgr::ChuShiHuaChoukaNum(2147483647);
  TenUI* ten = PushTenDraw();
  FinishTenDraw();
  EXPECT_EQ(ChoukaNum(), game::ChouKaNum::MaxChoukaNum);
  EXPECT_EQ(ten->weightAdd.size(), 10u) << "the normal path, with its pity update";
}

TEST_F(TenDraw, RealTenDrawsFollowThePityRule) {
  // Twenty seeded ten-draws on one panel visit, the gold row made likelier so it comes up.
  rows()[0].Weight = 30;
  PastFirstTenDraw();
  TenUI* ten = PushTenDraw();
  std::optional<int> saved;  // what the gold record should hold
  int gold = 30, seenPicked = 0, seenMissed = 0;
  for (int i = 0; i < 20; ++i) {
    if (i > 0) ten->StartTenDraw();
    if (Picked(*ten, 0)) {
      gold = 3;
      saved = 3 + rows()[0].WeightAdd;
      ++seenPicked;
    } else {
      gold = saved ? *saved : gold + rows()[0].WeightAdd;
      saved = gold + rows()[0].WeightAdd;
      ++seenMissed;
    }
    EXPECT_EQ(rows()[0].Weight, gold) << "ten-draw " << i;
    EXPECT_EQ(PitySaved(4), saved) << "ten-draw " << i;
    FinishTenDraw();
  }
  EXPECT_GT(seenPicked, 0);
  EXPECT_GT(seenMissed, 0);
}

TEST_F(TenDraw, AWholeCardOfGoldOrPurpleSetsItsRowBackAtOnce) {
  PastFirstTenDraw();
  TenUI* ten = PushTenDraw();
  FinishTenDraw();
  struct Case {
    int row, weightBefore, weightAfter;
  } cases[] = {{0, 41, 3}, {1, 65, 20}};
  for (auto c : cases) {
    rows()[static_cast<std::size_t>(c.row)].Weight = c.weightBefore;
    ten->InstFunc(c.row, rows()[static_cast<std::size_t>(c.row)], 0);
    EXPECT_EQ(rows()[static_cast<std::size_t>(c.row)].Weight, c.weightAfter);
  }
}

class TenDrawAwards : public TenDraw {
 protected:
  void SetUp() override {
    TenDraw::SetUp();
    PastFirstTenDraw();
    PoolOf(1, {1000});  // every card of quality 1 is role 1000 (fragment price 10)
    game::LocalMgr::GetInstance().SetGameMoney(100);
  }
  void AllRoleCards() { rows() = {Row(0, 1, 100), Row(0, 1, 100)}; }
  void AllFragments(int min, int max) {
    rows() = {Row(1, 1, 100, min, max), Row(1, 1, 100, min, max)};
  }
};

TEST_F(TenDrawAwards, AFullRoleTurnsIntoMoneyAndItsCardFadesIntoAMoneyCard) {
  AllRoleCards();
  SaveRecord(1000, 6);
  SaveSquad({1000, 1000});  // 6 in reserve + 2 in the squad: full
  PushTenDraw();
  EXPECT_EQ(Money(), 100 + 10 * 50 * 10);  // paid before the first card shows
  EXPECT_EQ(Record(1000)->RoleNum, 6);
  EXPECT_EQ(Squad().size(), 2u);

  // Slot 1 is dealt at 0.6 s: faded out by 1.3 s, a money card from 1.4 s.
  StepSeconds(1.0);
  engine::GameObject* card = SlotCard(1);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->name(), "1000");
  StepSeconds(0.3);
  auto* light = card->GetChild(0)->GetComponent<engine::Image>();
  EXPECT_LT(light->color().a, 0.05f);
  StepSeconds(0.15);
  engine::GameObject* money = SlotCard(1);
  ASSERT_TRUE(money);
  EXPECT_EQ(money->name(), "Money");
  EXPECT_EQ(money->GetChild(0)->GetComponent<engine::Text>()->text(), "500");
  FinishTenDraw();
  EXPECT_EQ(Money(), 100 + 10 * 50 * 10);  // the fades pay nothing more
}

TEST_F(TenDrawAwards, ARoleHeldSevenTimesGetsItsEighthCopyAndNoMore) {
  AllRoleCards();
  SaveRecord(1000, 5);
  SaveSquad({1000, 1000});
  PushTenDraw();
  EXPECT_EQ(Record(1000)->RoleNum, 6);
  EXPECT_EQ(Money(), 100 + 9 * 500);
}

TEST_F(TenDrawAwards, RoleCardsOfARoleNeverHeldAddUpToTheCap) {
  AllRoleCards();
  TenUI* ten = PushTenDraw();
  auto r = Record(1000);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->RoleNum, 8);  // created with one, then one more each
  EXPECT_TRUE(r->IsHave);
  EXPECT_EQ(Money(), 100 + 2 * 500);
  EXPECT_FALSE(ten->Dealt[7].toMoney);
  EXPECT_TRUE(ten->Dealt[8].toMoney);
}

TEST_F(TenDrawAwards, FragmentsMakeACopyAtFiftyAndKeepTheRest) {
  struct Case {
    int roleNum, debris;  // -1: never met
    int wantRoleNum, wantDebris, wantMoney;
    bool wantHave;
  } cases[] = {
      {1, 48, 2, 28, 100, true},          // 48 + 3 makes a copy and leaves 1; 27 more follow
      {-1, 0, 0, 30, 100, false},         // first fragments create a record without copies
      {8, 7, 8, 7, 100 + 300, true},      // a full role: 3 x 10 per card in money, record unchanged
      {7, 40, 8, 2, 100 + 6 * 30, true},  // fragments make the eighth copy; the rest is money
  };
  for (const auto& c : cases) {
    engine::Prefs::DeleteKey("1000");
    game::LocalMgr::GetInstance().SetGameMoney(-1000000);
    game::LocalMgr::GetInstance().SetGameMoney(100);
    if (c.roleNum >= 0) SaveRecord(1000, c.roleNum, c.debris);
    AllFragments(3, 4);
    TenUI* ten = PushTenDraw();
    auto r = Record(1000);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->RoleNum, c.wantRoleNum) << "from " << c.roleNum << "/" << c.debris;
    EXPECT_EQ(r->Debris, c.wantDebris) << "from " << c.roleNum << "/" << c.debris;
    EXPECT_EQ(r->IsHave, c.wantHave);
    EXPECT_EQ(Money(), c.wantMoney);
    ten->PanelMgr()->Pop();
    StepFrames(2);
  }
}

TEST_F(TenDrawAwards, FragmentCountsStayBelowTheUpperBound) {
  AllFragments(1, 5);
  TenUI* ten = PushTenDraw();
  std::map<int, int> seen;
  for (int i = 0; i < 6; ++i) {
    if (i > 0) ten->StartTenDraw();
    for (const auto& c : ten->Dealt) ++seen[c.debris];
    FinishTenDraw();
  }
  EXPECT_EQ(seen.begin()->first, 1);
  EXPECT_EQ(seen.rbegin()->first, 4);
}

TEST_F(TenDrawAwards, FragmentsAndAWholeCardOfOneRoleInOneTenDrawBothCount) {
  rows() = {Row(1, 1, 100, 4, 5), Row(0, 1, 100)};
  TenUI* ten = PushTenDraw();
  int fragmentCards = 0, roleCards = 0;
  bool fragmentsFirst = false;
  for (const auto& c : ten->Dealt) {
    if (c.kind == 1) ++fragmentCards;
    if (c.kind == 0) {
      fragmentsFirst = fragmentsFirst || fragmentCards > 0;
      ++roleCards;
    }
  }
  ASSERT_TRUE(fragmentsFirst) << "the seed should deal fragments before a whole card";
  auto r = Record(1000);
  EXPECT_EQ(r->RoleNum, roleCards);
  EXPECT_EQ(r->Debris, 4 * fragmentCards);
}

TEST_F(TenDrawAwards, EveryCardIsSavedBeforeTheRevealAndAQuitKeepsThem) {
  AllFragments(3, 4);
  PushTenDraw();
  StepFrames(1);
  EXPECT_FALSE(SlotCard(0));  // nothing shown yet
  EXPECT_EQ(Record(1000)->Debris, 30);
  StepSeconds(1.0);
  EXPECT_TRUE(SlotCard(2));
  EXPECT_FALSE(SlotCard(5));
  panels().Pop();  // the player leaves mid-reveal
  StepSeconds(5);
  EXPECT_EQ(Record(1000)->Debris, 30);
  EXPECT_EQ(Money(), 100);
  EXPECT_EQ(ChoukaNum(), 2);
}

TEST_F(TenDraw, TheControlsComeOneSecondAfterTheTenthCardAndAFreeTenDrawPaysOnce) {
  SetFreeDraws(2);
  TenUI* ten = PushTenDraw();  // as the tutorial pushes it: no free draw spent
  EXPECT_EQ(TenNum(), 2);
  StepSeconds(3.95);
  EXPECT_TRUE(SlotCard(9));
  EXPECT_FALSE(ScriptRunner::FindActive("GoOnBtn"));
  EXPECT_FALSE(Click("GoOnBtn"));
  StepSeconds(0.1);
  ASSERT_TRUE(ScriptRunner::FindActive("GoOnBtn"));
  EXPECT_EQ(ten->ChoukaNum->text(), "今日免费次数：2");

  ASSERT_TRUE(Click("GoOnBtn"));
  EXPECT_EQ(TenNum(), 1);
  EXPECT_EQ(ChoukaNum(), 1);
  EXPECT_FALSE(ScriptRunner::FindActive("GoOnBtn"));  // hidden while dealing
  FinishTenDraw();
  EXPECT_EQ(ten->ChoukaNum->text(), "今日免费次数：1");
  ASSERT_TRUE(Click("GoOnBtn"));
  FinishTenDraw();
  EXPECT_EQ(TenNum(), 0);
  EXPECT_EQ(ChoukaNum(), 2);
  auto* look = ten->GoOnBtn->gameObject()->GetComponent<engine::Image>();
  EXPECT_EQ(look->sprite().name(), "UITexture/UiPanel/TenUI/tbn-Agint_true");

  // None left: no ten-draw starts without a video.
  ASSERT_TRUE(Click("GoOnBtn"));
  FinishTenDraw();
  EXPECT_EQ(ChoukaNum(), 2);
  EXPECT_EQ(TenNum(), 0);
}

TEST_F(TenDraw, ABrokenDrawTableDealsNothingAndSaysWhy) {
  rows().resize(1);
  PushTenDraw();
  ASSERT_EQ(panels().Count(), 2u);
  auto* ten = dynamic_cast<TenUI*>(panels().stackPanel[0].get());
  ASSERT_TRUE(ten);
  EXPECT_TRUE(ten->Dealt.empty());
  EXPECT_TRUE(engine::Log::Contains("十连抽无法进行：ChoukaData 至少要有两行"));
  EXPECT_TRUE(dynamic_cast<game::UITipsPanel*>(panels().Top()));
}

// The odds box's numbers against 100,000 cards chosen by the ten-draw itself.
TEST_F(TenDraw, ListedOddsMatchTheSharesOfAHundredThousandDrawnCards) {
  struct State {
    int gold, purple;
  } states[] = {{3, 20}, {23, 45}};  // the table's weights, and after a run of bad luck
  for (auto s : states) {
    rows()[0].Weight = s.gold;
    rows()[1].Weight = s.purple;
    auto listed = game::ChoukaOdds::ByQuality(rows(), game::ChoukaOdds::Total(rows()));
    const game::UIChoukaOdds::Columns shown = game::UIChoukaOdds::OddsColumns();
    for (const auto& q : listed) {
      EXPECT_NE(shown.role.find(game::UIChoukaOdds::Percent(q.role)), std::string::npos)
          << shown.role;
      EXPECT_NE(shown.debris.find(game::UIChoukaOdds::Percent(q.debris)), std::string::npos)
          << shown.debris;
    }
    TenUI ten;  // a panel as it would open now: the total is summed from these weights
    ten.GerRandomMaxNumber();
    std::map<int, std::pair<int, int>> drawn;  // quality -> whole roles, fragments
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
      const game::ChoukaData& row = rows()[static_cast<std::size_t>(ten.GetIndex())];
      (row.ChoukaType == 0 ? drawn[row.Quality].first : drawn[row.Quality].second)++;
    }
    for (const auto& q : listed) {
      EXPECT_NEAR(drawn[q.quality].first / double(n), q.role, 0.01) << "quality " << q.quality;
      EXPECT_NEAR(drawn[q.quality].second / double(n), q.debris, 0.01) << "quality " << q.quality;
    }
  }
}

}  // namespace
}  // namespace dusk::test
