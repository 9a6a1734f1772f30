// SPDX-License-Identifier: MIT
#include <string>

#include "FrontFixture.h"
#include "frame/UITipsPanel.h"
#include "online/LoginPanel.h"
#include "online/NetworkMgr.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Utf8.h"

namespace dusk::test {
namespace {

using game::LoginPanel;
using game::UserData;
using game::UserMgr;
using game::UserRoleData;

// A successful reply: money, then the award list with heroes and roles, then ten-draws.
std::string Reply(int money, const std::string& gifts, int card) {
  // The award is a list read by position: money at 0, gifts at 1 to 3, two fillers at 4 and 5,
  // ten-draws at 6. Callers must therefore pass exactly three entries in `gifts`, with {} for an
  // unused one, or the Card entry moves out of its place.
  return R"({"code":1,"msg":"ok","data":{"Type":0,"Award":[{"Money":)" + std::to_string(money) +
         "}," + gifts + R"(,{"HeroId":0,"HeroNum":0},{"HeroId":0,"HeroNum":0},{"Card":)" +
         std::to_string(card) + "}]}}";
}

// Hands reply texts straight to OnGiftCodeReply, so no server is needed and each test decides
// exactly what was answered.
class GiftCode : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    // Uses the panel the log-in scene has already opened, rather than pushing a new one with Open.
    panel = Top<LoginPanel>();
    ASSERT_TRUE(panel);
  }
  int Money() { return local().GetGameMoney(); }
  int Price(int roleId) { return tables().GetRoleData(roleId)->DebrisPrice; }
  // Dereferences the saved record without a check, so the role must already be in the store.
  UserRoleData Role(int id) { return *local().GetStringClass<UserRoleData>(std::to_string(id)); }
  // IsHave follows from the copies: a role saved with fragments but no copy is not owned. The id
  // must exist in the role table.
  void SaveRole(int id, int copies, int debris) {
    const game::RoleData& row = *tables().GetRoleData(id);
    local().SetStringClass(std::to_string(id),
                           UserRoleData{id, row.Name, debris, copies, copies > 0, row.Quality});
  }
  engine::GameObject* Box() { return Find("UILogin/UIDuiHuan/Bg/Box"); }
  int ShownItems() {
    int n = 0;
    // An item that was replaced stays in the box as an inactive child, so childCount alone would
    // count too many.
    for (const auto& c : Box()->children()) n += c->activeSelf() ? 1 : 0;
    return n;
  }
  LoginPanel* panel = nullptr;
};

TEST_F(GiftCode, AnEmptyCodeIsRefusedWithAMessage) {
  panel->OnGiftCodeSend();
  auto* tip = Top<game::UITipsPanel>();
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->str, "cdk不能为空");
  EXPECT_TRUE(engine::Log::Contains("请输入cdk"));
}

TEST_F(GiftCode, ARefusedCodeShowsTheServersMessageAndChangesNothing) {
  // A refusal carries null data, so the code has to be checked before anything is read from the
  // award.
  panel->OnGiftCodeReply(true, R"({"code":0,"msg":"兑换码已使用","data":null})");
  ASSERT_TRUE(Top<game::UITipsPanel>());
  EXPECT_EQ(Top<game::UITipsPanel>()->str, "兑换码已使用");
  EXPECT_FALSE(Active("UILogin/UIDuiHuan"));
  EXPECT_EQ(Money(), 0);
}

TEST_F(GiftCode, ARefusalIsShownCleanedAndShortened) {
  const std::string longMsg(300, 'x');
  panel->OnGiftCodeReply(true,
                         R"({"code":0,"msg":"a\u0007b\u001b[31m)" + longMsg + R"(","data":{}})");
  ASSERT_TRUE(Top<game::UITipsPanel>());
  const std::string shown = Top<game::UITipsPanel>()->str;
  EXPECT_EQ(shown, game::NetworkMgr::ShownMessage("a\ab\x1b[31m" + longMsg));
  EXPECT_EQ(shown.find('\a'), std::string::npos);
  // Length is counted in characters, not bytes. A shortened message comes out one character longer
  // than kMaxShownMessage.
  EXPECT_EQ(engine::utf8::Length(shown), game::NetworkMgr::kMaxShownMessage + 1);
}

// The server answers a device that asks again for a code it was paid (the first answer was
// lost) with the same award: the game credits each code once.
TEST_F(GiftCode, TheSameCodeAnsweredTwiceIsCreditedOnce) {
  const std::string reply = Reply(300, R"({"HeroId":1002,"HeroNum":0},{},{})", 2);
  const int tenBefore = UserMgr::GetNewDayData().TenNum;
  // The third argument is the code the credit is remembered under. The same reply under SUMMER
  // pays again, so it is the code that counts and not the content.
  panel->OnGiftCodeReply(true, reply, "SPRING");
  EXPECT_EQ(Money(), 300);
  StepSeconds(2);
  ASSERT_TRUE(Click("UILogin/UIDuiHuan/Bg/BtnOKDuiHuan"));
  StepFrames(1);

  panel->OnGiftCodeReply(true, reply, "SPRING");
  ASSERT_TRUE(Top<game::UITipsPanel>());
  EXPECT_EQ(Top<game::UITipsPanel>()->str, "兑换码已使用");
  EXPECT_FALSE(Active("UILogin/UIDuiHuan"));
  EXPECT_EQ(Money(), 300);
  EXPECT_EQ(UserMgr::GetNewDayData().TenNum, tenBefore + 2);
  EXPECT_EQ(Role(1002).RoleNum, 1);
  // Another code with the same award is credited.
  panel->OnGiftCodeReply(true, reply, "SUMMER");
  EXPECT_EQ(Money(), 600);
}

TEST_F(GiftCode, DamagedRepliesChangeNothing) {
  const int tenBefore = UserMgr::GetNewDayData().TenNum;
  // Two of these bodies hold a valid Money of 5 and are damaged elsewhere: one list is too short,
  // the other has a HeroNum of 1e40 that fits no int. If money were paid before the whole reply is
  // checked, 5 would show up here.
  for (
      const char* body :
      {"not json", R"({"msg":"x"})", R"({"code":1,"data":{"Award":[{"Money":5}]}})",
       R"({"code":1,"data":{"Award":[{"Money":"lots"},{},{},{},{},{},{"Card":1}]}})",
       R"({"code":1,"data":{"Award":[{"Money":5},{"HeroId":1000,"HeroNum":1e40},{},{},{},{},{}]}})"}) {
    panel->OnGiftCodeReply(true, body);
    EXPECT_EQ(Money(), 0) << body;
    EXPECT_FALSE(Active("UILogin/UIDuiHuan")) << body;
  }
  EXPECT_EQ(UserMgr::GetNewDayData().TenNum, tenBefore);
  EXPECT_FALSE(local().GetStringClass<UserRoleData>("1000"));
}

TEST_F(GiftCode, AHugeTenDrawAwardStopsAtTheMostTheStoreKeeps) {
  // The largest int: added to a count above zero it would overflow, so the sum has to be limited
  // before it is saved.
  panel->OnGiftCodeReply(true, Reply(0, R"({},{},{})", 2147483647), "HUGE");
  // As saved, before a read would mend it.
  const auto saved = engine::Json::parse(engine::Prefs::GetString(UserMgr::NewDayKey));
  EXPECT_EQ(saved.at("TenNum").get<int>(), game::DailyRefresh::MaxTenNum);
  EXPECT_EQ(UserMgr::GetNewDayData().TenNum, game::DailyRefresh::MaxTenNum);
}

TEST_F(GiftCode, MoneyTenDrawsAndRolesAreSavedBeforeTheDisplayOpens) {
  const int tenBefore = UserMgr::GetNewDayData().TenNum;
  panel->OnGiftCodeReply(
      true,
      Reply(300, R"({"HeroId":1002,"HeroNum":0},{"HeroId":1003,"HeroNum":5},{"HeroId":7})", 2));
  // No frame has passed: everything is in the store already.
  EXPECT_EQ(Money(), 300);
  EXPECT_EQ(UserMgr::GetNewDayData().TenNum, tenBefore + 2);
  // The copy in memory must change along with the saved record, or the two would disagree for the
  // rest of the run.
  EXPECT_EQ(UserMgr::dailyRefresh->TenNum, tenBefore + 2);
  EXPECT_EQ(Role(1002).RoleNum, 1);
  EXPECT_TRUE(Role(1002).IsHave);
  EXPECT_EQ(Role(1003).Debris, 5);
  EXPECT_EQ(Role(1003).RoleNum, 0);
  // A gift redeemed before the first lobby visit leaves the starting roles to come.
  EXPECT_FALSE(engine::Prefs::HasKey(UserMgr::CurrentUserRoleName));
  EXPECT_TRUE(Active("UILogin/UIDuiHuan"));
  EXPECT_FALSE(Active("UILogin/UILiBao"));

  // The items appear one by one, 0.2 s apart; id 7 shows nothing.
  StepSeconds(0.25);
  // 0.25 s lies between the first item at 0.2 s and the second at 0.4 s. The next step leads to
  // 0.45 s, still short of the third at 0.6 s.
  EXPECT_EQ(ShownItems(), 1);
  EXPECT_TRUE(Find("UILogin/UIDuiHuan/Bg/Box/Item"));
  EXPECT_FALSE(Box()->GetChild(0)->FindPath("IsChip")->activeSelf());
  StepSeconds(0.2);
  EXPECT_EQ(ShownItems(), 2);
  engine::GameObject* chips = Box()->GetChild(1);
  EXPECT_TRUE(chips->FindPath("IsChip")->activeSelf());
  EXPECT_EQ(chips->FindPath("IsChip/ChipBg/Text")->GetComponent<engine::Text>()->text(), "X5");
  // The close button does nothing while items still appear.
  ASSERT_TRUE(Click("UILogin/UIDuiHuan/Bg/BtnOKDuiHuan"));
  EXPECT_TRUE(Active("UILogin/UIDuiHuan"));
  StepSeconds(1.5);
  // Turns true when the last item is out, and from then on the close button works.
  EXPECT_TRUE(panel->isClose);
  ASSERT_EQ(ShownItems(), 4);  // two roles, the money and the ten-draws
  EXPECT_EQ(Box()->GetChild(2)->FindPath("Text")->GetComponent<engine::Text>()->text(), "300");
  EXPECT_EQ(Box()->GetChild(3)->name(), "Ten");
  EXPECT_EQ(Box()->GetChild(3)->FindPath("Text")->GetComponent<engine::Text>()->text(), "2");
  ASSERT_TRUE(Click("UILogin/UIDuiHuan/Bg/BtnOKDuiHuan"));
  EXPECT_FALSE(Active("UILogin/UIDuiHuan"));
  EXPECT_TRUE(Active("UILogin/TextBox"));
  EXPECT_TRUE(panel->giftList.empty());
  // The items leave the box a frame after closing, so counting the children at once would still
  // find them.
  StepFrames(1);
  EXPECT_EQ(Box()->childCount(), 0);
  EXPECT_EQ(Money(), 300);  // nothing is paid twice
}

TEST_F(GiftCode, FragmentsMakeACopyAndTheRestIsKeptAndPaid) {
  SaveRole(1004, 1, 40);
  panel->OnGiftCodeReply(true, Reply(0, R"({"HeroId":1004,"HeroNum":30},{},{})", 0));
  // 40 + 30 makes 70 fragments: fifty become the second copy, and the remaining twenty stay in
  // Debris and are paid in money as well.
  EXPECT_EQ(Role(1004).RoleNum, 2);
  EXPECT_EQ(Role(1004).Debris, 20);
  EXPECT_EQ(Money(), 20 * Price(1004));
  ASSERT_EQ(panel->indexList.size(), 1u);
  EXPECT_EQ(panel->indexList[0], (game::GiftDataList{0, 1004, 20}));
  // The role's item gives way to a money item in its place.
  StepSeconds(2.5);
  EXPECT_TRUE(panel->isClose);
  ASSERT_EQ(Box()->childCount(), 2);
  // The role's own item is switched off but not removed, which is why the box has two children
  // with one of them showing.
  EXPECT_FALSE(Box()->GetChild(0)->activeSelf());
  engine::GameObject* paid = Box()->GetChild(1);
  EXPECT_EQ(paid->name(), "Money");
  EXPECT_EQ(paid->FindPath("Text")->GetComponent<engine::Text>()->text(),
            std::to_string(20 * Price(1004)));
  EXPECT_EQ(Money(), 20 * Price(1004));
}

TEST_F(GiftCode, AWholeRoleBeyondEightCopiesIsPaidAsFiftyFragments) {
  SaveRole(1005, 5, 7);
  game::RoleList squad;
  // Copies in the squad count too: five in the record and three here make eight, so there is no
  // room for another. The five alone would have left room.
  for (int i = 0; i < 3; ++i) squad.CurrentRoleList.push_back(Role(1005));
  squad.CurrentRoleList.push_back(Role(1005));
  squad.CurrentRoleList.back().ID = 1000;  // another role in the squad does not count
  local().SetStringClass(UserMgr::CurrentUserRoleIdList, squad);  // not loaded yet this run
  panel->OnGiftCodeReply(
      true,
      Reply(
          0,
          R"({"HeroId":1005,"HeroNum":-1},{"HeroId":1005,"HeroNum":0},{"HeroId":1005,"HeroNum":12})",
          0));
  // HeroNum -1 is no gift; the whole role and the twelve fragments are paid in money.
  EXPECT_EQ(Role(1005).RoleNum, 5);
  EXPECT_EQ(Role(1005).Debris, 7);
  EXPECT_EQ(Money(), (50 + 12) * Price(1005));
  ASSERT_EQ(panel->indexList.size(), 2u);
  // The first number is the place among the gifts that were accepted, not in the reply: the entry
  // with -1 is skipped, so the whole role is 0 and the twelve fragments are 1.
  EXPECT_EQ(panel->indexList[0], (game::GiftDataList{0, 1005, 50}));
  EXPECT_EQ(panel->indexList[1], (game::GiftDataList{1, 1005, 12}));
}

TEST_F(GiftCode, AnAdFreeCodeShowsOnlyItsBadge) {
  // An ordinary award comes first so that anything it left behind in the panel would show up
  // beside the badge or be paid again.
  panel->OnGiftCodeReply(true, Reply(300, R"({"HeroId":1002,"HeroNum":0},{},{})", 2));
  StepSeconds(2);
  ASSERT_TRUE(Click("UILogin/UIDuiHuan/Bg/BtnOKDuiHuan"));
  StepFrames(1);
  // This reply has no Award list at all, so its Type must be looked at before the award is read.
  panel->OnGiftCodeReply(true, R"({"code":1,"msg":"","data":{"Type":64}})");
  EXPECT_EQ(engine::Prefs::GetInt("AD", 0), 1);
  EXPECT_EQ(UserMgr::HasAd, 1);
  StepSeconds(1);
  ASSERT_EQ(Box()->childCount(), 1);
  EXPECT_EQ(Box()->GetChild(0)->name(), "AdOver");
  EXPECT_EQ(Money(), 300);
}

TEST_F(GiftCode, AGiftedHeroBecomesCurrentAndAnOwnedOneKeepsItsUpgrades) {
  UserData owned = HeroRecord(10002, "兔耳娘");
  owned.Level = 4;
  owned.Skill = 1;
  owned.AttackAddValue = 3;
  local().SetStringClass("10002", owned);
  panel->OnGiftCodeReply(true,
                         Reply(0, R"({"HeroId":10002},{"HeroId":10005},{"HeroId":19999})", 0));
  // The last hero given is the current one; the owned hero kept its level and points.
  EXPECT_EQ(*local().GetStringClass<UserData>("10002"), owned);
  ASSERT_TRUE(local().GetStringClass<UserData>("10005"));
  // The unknown 19999 comes last in the reply, yet 10005 stays current: an id without a table row
  // must not touch the choice.
  EXPECT_EQ(local().GetStringClass<UserData>(UserMgr::CurrentUserName)->ID, 10005);
  EXPECT_FALSE(local().GetStringClass<UserData>("19999"));  // no such hero: nothing
  StepSeconds(2);
  // Besides the unknown hero, the zero money and zero ten-draws get no item either.
  ASSERT_EQ(ShownItems(), 2);
  EXPECT_EQ(
      Box()->GetChild(0)->FindPath("Border/HeroName/Text")->GetComponent<engine::Text>()->text(),
      "兔耳娘");
}

}  // namespace
}  // namespace dusk::test
