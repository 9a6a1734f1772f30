// SPDX-License-Identifier: MIT
#include "CollectionFixture.h"
#include "app/ScriptRunner.h"
#include "collection/UIChoukaOdds.h"
#include "frame/UITipsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace dusk::test {
namespace {

// Tests the draw panel against saved records, squad, money and free draws. Each test shapes that
// state first and then pushes the panel, because the panel shows what it finds as it opens. Clicks
// go through object names or paths, and the results are checked both on screen and in the store.
// The helpers that list cards skip inactive objects and those queued for destruction, so leftovers
// of a rebuild are not counted.
class DrawPanel : public CollectionTest {
 protected:
  static std::vector<std::string> CardOrder(game::UIChouKaPanel* p) {
    std::vector<std::string> names;
    for (const auto& c : p->Content->children())
      if (c->activeSelf() && !c->destroyQueued()) names.push_back(c->name());
    return names;
  }
  // A missing card or child gives "(none)", so a comparison fails with readable text instead of
  // dereferencing null.
  static std::string CardText(game::UIChouKaPanel* p, int id, const char* child) {
    engine::GameObject* card = p->CardOf(id);
    engine::GameObject* c = card ? card->FindChild(child) : nullptr;
    return c ? c->GetComponent<engine::Text>()->text() : "(none)";
  }
  static bool Grey(game::UIChouKaPanel* p, int id) {
    return p->CardOf(id)->GetComponent<engine::Image>()->material().grey();
  }
  // Cards sit one level below the slots of the list, so empty slots add nothing to the count.
  static int SquadCards() {
    int n = 0;
    for (const auto& slot : ScriptRunner::FindActive("UIChouKa/List")->children())
      for (const auto& c : slot->children())
        if (c->activeSelf() && !c->destroyQueued()) ++n;
    return n;
  }
};

TEST_F(DrawPanel, CardsComeOwnedThenFragmentsOnlyThenNeverMet) {
  SaveRecord(1000, 1);             // quality 1, owned
  SaveRecord(1010, 2, 12);         // quality 3, owned
  SaveRecord(1018, 0, 30, false);  // quality 4, fragments only
  SaveRecord(1003, 0, 5, false);   // quality 2, fragments only
  SaveRecord(1001, 0, 0, true);    // owned, every copy in the squad
  SaveSquad({1001});
  auto* p = PushDrawPanel();
  auto order = CardOrder(p);
  // Only five roles have a record here; the others still get a card.
  ASSERT_EQ(order.size(), 29u);
  std::vector<std::string> head(order.begin(), order.begin() + 8);
  // Ownership outranks quality: 1018 has quality 4 but comes after the owned 1000 of quality 1.
  // Within a group the higher quality leads, 1010 before 1000 and 1018 before 1003. Roles without
  // a record follow.
  EXPECT_EQ(head, (std::vector<std::string>{"1010", "1000", "1001", "1018", "1003", "1002", "1004",
                                            "1005"}));
  EXPECT_EQ(CardText(p, 1010, "TxtHeroNumber"), "X2");
  EXPECT_EQ(CardText(p, 1010, "TxtSuiPianNumber"), "12/50");
  EXPECT_EQ(CardText(p, 1001, "TxtHeroNumber"), "X0");
  EXPECT_EQ(CardText(p, 1018, "TxtSuiPianNumber"), "30/50");
  EXPECT_EQ(CardText(p, 1002, "TxtSuiPianNumber"), "0/50");
  // Grey follows ownership, not the number of copies: 1001 shows X0 and still keeps its colours.
  EXPECT_FALSE(Grey(p, 1001));
  EXPECT_TRUE(Grey(p, 1018));
  EXPECT_TRUE(Grey(p, 1002));
  EXPECT_FALSE(p->CardOf(1018)->FindChild("TxtHeroNumber"));  // no copies badge
  // The first card is selected and shown: owned, not full.
  EXPECT_TRUE(ScriptRunner::FindActive("ImgHeroBgYesAndNo"));
  EXPECT_EQ(p->HPNum->text(), "220");
  EXPECT_EQ(SquadCards(), 1);
}

// One purchase takes 1003 from 49 to 50 fragments. The fifty become one copy, the fragment count
// returns to 0, and the money drops from 100 to 80.
TEST_F(DrawPanel, TheFiftiethFragmentTurnsTheCardIntoAnOwnedOne) {
  SaveRecord(1000, 1);
  SaveRecord(1003, 0, 49, false);  // fragment price 20
  SaveSquad({1000});
  game::LocalMgr::GetInstance().SetGameMoney(100);
  auto* p = PushDrawPanel();
  ASSERT_TRUE(Click("1003"));
  EXPECT_TRUE(ScriptRunner::FindActive("ImgHeroBgNo"));
  EXPECT_EQ(p->DebrisNum->text(), "49/50");
  // The path names the view as well as the button, so the click also proves that the view for
  // roles not owned is the one showing.
  ASSERT_TRUE(Click("ImgHeroBgNo/Purchase"));
  StepFrames(2);
  auto r = Record(1003);
  EXPECT_EQ(r->RoleNum, 1);
  EXPECT_EQ(r->Debris, 0);
  EXPECT_TRUE(r->IsHave);
  EXPECT_EQ(Money(), 80);
  EXPECT_EQ(CardOrder(p)[0], "1003");  // rebuilt: owned, and of a higher quality than 1000
  EXPECT_EQ(CardText(p, 1003, "TxtHeroNumber"), "X1");
  EXPECT_FALSE(Grey(p, 1003));
  EXPECT_TRUE(ScriptRunner::FindActive("ImgHeroBgYesAndNo"));
  EXPECT_EQ(SquadCards(), 1);  // each squad entry still shown once
}

// A record and a balance below 0 (a damaged store) show and save as 0, never "X-5", "-30/50"
// or a purchase that leaves -29 fragments.
TEST_F(DrawPanel, CountsAndMoneyBelowZeroAreShownAndSavedFromZero) {
  engine::Prefs::SetString(
      "1000", R"({"ID":1000,"Name":"宅男","Debris":-30,"RoleNum":-5,"IsHave":true,"Quality":1})");
  engine::Prefs::SetInt("Money", -50);
  auto* p = PushDrawPanel();
  EXPECT_EQ(CardText(p, 1000, "TxtHeroNumber"), "X0");
  EXPECT_EQ(CardText(p, 1000, "TxtSuiPianNumber"), "0/50");
  EXPECT_EQ(p->MoneyNumber->text(), "0");

  panels().Pop();
  game::LocalMgr::GetInstance().SetGameMoney(100);
  PushDrawPanel();
  ASSERT_TRUE(Click("1000"));
  ASSERT_TRUE(Click("ImgHeroBgYesAndNo/Purchase"));
  EXPECT_EQ(Record(1000)->Debris, 1);
  EXPECT_EQ(Record(1000)->RoleNum, 0);
  EXPECT_EQ(Money(), 90);
}

// Fifty fragments make a copy whichever way they come: a gift can leave more than fifty
// towards the next copy, and the fragment bought on top of them makes it.
TEST_F(DrawPanel, AFragmentBoughtOverFiftyMakesACopyAsCardsAndGiftsDo) {
  SaveRecord(1000, 1, 55);  // fragment price 10
  game::LocalMgr::GetInstance().SetGameMoney(100);
  auto* p = PushDrawPanel();
  ASSERT_TRUE(Click("1000"));
  ASSERT_TRUE(Click("ImgHeroBgYesAndNo/Purchase"));
  auto r = Record(1000);
  EXPECT_EQ(r->RoleNum, 2);
  EXPECT_EQ(r->Debris, 6);
  EXPECT_EQ(Money(), 90);
  EXPECT_EQ(CardText(p, 1000, "TxtHeroNumber"), "X2");
}

// Covers the boundary of the price check: 10 against a price of 10 is enough and leaves 0, while
// the next purchase is refused with a tip and changes neither fragments nor money.
TEST_F(DrawPanel, PurchasesNeedTheMoneyAndMayUseAllOfIt) {
  SaveRecord(1000, 1);
  game::LocalMgr::GetInstance().SetGameMoney(10);  // role 1002's price exactly
  auto* p = PushDrawPanel();
  ASSERT_TRUE(Click("1002"));
  ASSERT_TRUE(Click("ImgHeroBgNo/Purchase"));
  EXPECT_EQ(Money(), 0);
  // Role 1002 had no record before, so the purchase itself must have created one.
  auto r = Record(1002);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Debris, 1);
  EXPECT_FALSE(r->IsHave);
  EXPECT_EQ(CardText(p, 1002, "TxtSuiPianNumber"), "1/50");
  EXPECT_EQ(p->DebrisNum->text(), "1/50");

  ASSERT_TRUE(Click("ImgHeroBgNo/Purchase"));  // nothing left
  EXPECT_EQ(Record(1002)->Debris, 1);
  EXPECT_EQ(Money(), 0);
  auto* tips = dynamic_cast<game::UITipsPanel*>(panels().Top());
  ASSERT_TRUE(tips);
  EXPECT_EQ(tips->str, "你的钞票不够了");
}

// The full role is shown once on entry without a touch, then again after 1001 has replaced it, so
// both ways of reaching the view are covered.
TEST_F(DrawPanel, AFullRoleShowsTheFullViewWithoutPurchaseOnEntryAndOnTouch) {
  SaveRecord(1000, 6);
  SaveRecord(1001, 1);
  SaveSquad({1000, 1000});
  PushDrawPanel();
  EXPECT_TRUE(ScriptRunner::FindActive("ImgHeroBgHaveHore"));  // reserve 6 + squad 2
  ASSERT_TRUE(Click("1001"));
  EXPECT_TRUE(ScriptRunner::FindActive("ImgHeroBgYesAndNo"));
  ASSERT_TRUE(Click("1000"));
  EXPECT_TRUE(ScriptRunner::FindActive("ImgHeroBgHaveHore"));
  EXPECT_FALSE(ScriptRunner::FindActive("Purchase"));
}

TEST_F(DrawPanel, TenSpendsAFreeTenDrawOrAsksForAVideo) {
  SaveRecord(1000, 1);
  SetFreeDraws(0);
  auto* p = PushDrawPanel();
  auto* look = p->Ten->gameObject()->GetComponent<engine::Image>();
  EXPECT_EQ(look->sprite().name(), "UITexture/UiPanel/ChouKa/Ten_false");
  EXPECT_EQ(p->FreeofchargeNum->text(), "0");
  ASSERT_TRUE(Click("ImgHeroBgYesAndNo/Ten"));  // asks for a video (see VideoTenDrawTest)
  // The draw panel is still at the bottom of the stack: without a free draw it is not replaced by
  // a ten-draw.
  EXPECT_EQ(panels().stackPanel[0].get(), p);
  EXPECT_FALSE(dynamic_cast<game::TenUI*>(panels().Top()));
  EXPECT_EQ(TenNum(), 0);

  while (panels().Count() > 0) panels().Pop();
  // The count is changed while no panel is open, and the new panel then has to pick it up.
  SetFreeDraws(2);
  p = PushDrawPanel();
  EXPECT_EQ(p->Ten->gameObject()->GetComponent<engine::Image>()->sprite().name(),
            "UITexture/UiPanel/ChouKa/Ten_true");
  ASSERT_TRUE(Click("ImgHeroBgYesAndNo/Ten"));
  EXPECT_EQ(TenNum(), 1);
  // A count of one means the ten-draw took the place of the draw panel, so p is not used from here
  // on.
  ASSERT_EQ(panels().Count(), 1u);
  auto* ten = dynamic_cast<game::TenUI*>(panels().Top());
  ASSERT_TRUE(ten);
  EXPECT_EQ(ten->Dealt.size(), 10u);
  // OkBtn belongs to the controls that come after the deal: ten cards at 0.3 s plus 1 s make 4.0
  // s, and the wait of 4.2 s leaves a little over.
  FinishTenDraw();
  ASSERT_TRUE(Click("OkBtn"));  // back to a new draw panel
  EXPECT_TRUE(dynamic_cast<game::UIChouKaPanel*>(panels().Top()));
  // Still 1 after the return: the draw was charged once, at the click, and opening a new panel
  // costs nothing.
  EXPECT_EQ(TenNum(), 1);
}

TEST_F(DrawPanel, TheOddsBoxListsTheCurrentChancesAndThePityRule) {
  SaveRecord(1000, 1);
  rows()[0].Weight = 9;  // grown by three ten-draws without gold
  PushDrawPanel();
  ASSERT_TRUE(Click("OddsBtn"));
  auto column = [](const char* name) {
    auto* go = ScriptRunner::FindActive(std::string("UIChoukaOdds/Box/OddsList/") + name);
    return go ? go->GetComponent<engine::Text>()->text() : std::string("(none)");
  };
  // One line per quality in each column, so the rows line up. Row 0 holds weight + 1 of 1006
  // numbers; the fragments row of quality 1 one less than its own.
  EXPECT_EQ(column("QualityColumn"), "金色角色\n紫色角色\n蓝色角色\n绿色角色");
  const std::string role = column("RoleColumn"), debris = column("DebrisColumn");
  EXPECT_EQ(role.substr(0, role.find('\n')), "0.99%") << role;
  EXPECT_EQ(debris.substr(0, debris.find('\n')), "3.98%") << debris;
  EXPECT_EQ(role.substr(role.rfind('\n') + 1), "21.87%") << role;
  EXPECT_EQ(debris.substr(debris.rfind('\n') + 1), "32.41%") << debris;
  std::string pity =
      ScriptRunner::FindActive("UIChoukaOdds/Box/PityText")->GetComponent<engine::Text>()->text();
  EXPECT_NE(pity.find(game::UIChoukaOdds::PityRule), std::string::npos);
  EXPECT_NE(pity.find(game::UIChoukaOdds::FirstDrawRule), std::string::npos);
  ASSERT_TRUE(Click("UIChoukaOdds/Box/CloseBtn"));
  EXPECT_TRUE(dynamic_cast<game::UIChouKaPanel*>(panels().Top()));
}

}  // namespace
}  // namespace dusk::test
