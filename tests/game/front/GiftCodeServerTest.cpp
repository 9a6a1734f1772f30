// SPDX-License-Identifier: MIT
#include "FrontFixture.h"
#include "frame/UITipsPanel.h"
#include "game/online/ScriptedServer.h"
#include "online/HttpClass.h"
#include "online/LoginPanel.h"
#include "online/NetworkMgr.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/ui/InputField.h"
#include "server/ServerCli.h"
#include "server/api/LocalGameServer.h"

namespace dusk::test {
namespace {

using game::LoginPanel;

// The launch panel against dusktown-server on loopback: the notice, a gift code redeemed
// through the entry box, and the collection report of the start button.
class GiftCodeServer : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    server =
        std::make_unique<LocalGameServer>((dataDir() / "server.db").string(), server::DefaultKey());
    server->now = game::NetworkMgr::NewStamp().time;
    // Requests must be switched on and pointed at the loopback server before a test opens
    // LoginPanel, because opening it already asks for the notice.
    engine().settings().Set("net.offline", "0");
    game::HttpClass::SetBase(server->base());
    server->store().SetNotice({"周末活动", "本周末金钱翻倍！"});
    server::GiftCode code;
    code.code = "DUSK2026";
    code.award.money = 300;
    code.award.ten = 2;
    // The first entry is hero 10002, for which the number is 0; the second is five fragments of
    // role 1003.
    code.award.items = {{10002, 0}, {1003, 5}};
    ASSERT_TRUE(server->store().AddCode(code));
  }
  void TearDown() override {
    // The server goes first because its database file lies in the fixture's data directory.
    server.reset();
    FrontTest::TearDown();
  }
  void Redeem(const std::string& code) {
    // Goes the player's way: open the entry box, type, confirm. A failed ASSERT here leaves just
    // this helper, and the calling test runs on.
    ASSERT_TRUE(Click("UILogin/TextBox/Giftbag"));
    Get<engine::InputField>("UILogin/UILiBao/Bg/InputField")->SetText(code);
    EXPECT_FALSE(Active("UILogin/UILiBao/Bg/InputField/TipImage"));
    ASSERT_TRUE(Click("UILogin/UILiBao/Bg/BtnOKLiBao"));
  }
  std::unique_ptr<LocalGameServer> server;
};

TEST_F(GiftCodeServer, TheNoticeArrivesAndACodePaysOnceWithItsRewardsShownOneByOne) {
  Open<LoginPanel>();
  ASSERT_TRUE(Active("UILogin/TextBox/Affiche"));
  EXPECT_EQ(TextOf("UILogin/UINotice/Box/NoticeTitle"), "周末活动");
  EXPECT_EQ(TextOf("UILogin/UINotice/Box/Scroll/Viewport/Content/TxtNeiRong"), "本周末金钱翻倍！");

  // The day's record may already hold ten-draws, so the award is checked as a difference.
  const int tenBefore = game::UserMgr::GetNewDayData().TenNum;
  Redeem("DUSK2026");
  EXPECT_EQ(local().GetGameMoney(), 300);
  EXPECT_EQ(game::UserMgr::GetNewDayData().TenNum, tenBefore + 2);
  EXPECT_TRUE(local().GetStringClass<game::UserData>("10002"));
  EXPECT_EQ(local().GetStringClass<game::UserRoleData>("1003")->Debris, 5);
  EXPECT_TRUE(Active("UILogin/UIDuiHuan"));
  EXPECT_TRUE(Get<engine::InputField>("UILogin/UILiBao/Bg/InputField")->text().empty());
  StepSeconds(0.25);
  EXPECT_EQ(Find("UILogin/UIDuiHuan/Bg/Box")->childCount(), 1);
  StepSeconds(2);
  EXPECT_EQ(Find("UILogin/UIDuiHuan/Bg/Box")->childCount(),
            4);  // hero, fragments, money, ten-draws
  ASSERT_TRUE(Click("UILogin/UIDuiHuan/Bg/BtnOKDuiHuan"));

  Redeem("DUSK2026");
  ASSERT_TRUE(Top<game::UITipsPanel>());
  EXPECT_EQ(Top<game::UITipsPanel>()->str, "兑换码已使用");
  EXPECT_EQ(local().GetGameMoney(), 300);
}

// The server paid, but its answer never reached the game (the server stopped after its
// commit): the player asks again and gets the award, once.
TEST_F(GiftCodeServer, ACodeWhoseAnswerWasLostIsCreditedWhenAskedAgain) {
  server::GiftAward award;
  // Redeems directly in the store under this device's own identifier and drops the award, which
  // stands for the lost answer. With another identifier the later request would not be a repeat by
  // the same device.
  ASSERT_EQ(
      server->store().Redeem("DUSK2026", engine::Device::UniqueIdentifier(), server->now, award),
      server::RedeemResult::Ok);
  Open<LoginPanel>();
  // Blanks and lower case are accepted: this must count as the same code as DUSK2026.
  Redeem(" dusk2026 ");
  EXPECT_FALSE(Top<game::UITipsPanel>());
  EXPECT_EQ(local().GetGameMoney(), 300);
  // The display ignores its close button until the last item has appeared, so the wait has to
  // outlast all four.
  StepSeconds(2);
  ASSERT_TRUE(Click("UILogin/UIDuiHuan/Bg/BtnOKDuiHuan"));
  Redeem("DUSK2026");
  ASSERT_TRUE(Top<game::UITipsPanel>());
  EXPECT_EQ(Top<game::UITipsPanel>()->str, "兑换码已使用");
  EXPECT_EQ(local().GetGameMoney(), 300);
  // The direct redemption and the two requests from the same device together count as one use.
  EXPECT_EQ(server->store().ListCodes().at(0).used, 1);
}

TEST_F(GiftCodeServer, StartReportsTheHeroesAndRoles) {
  Open<LoginPanel>();
  ASSERT_TRUE(Click("UILogin/TextBox/StartGame"));
  // Read from the server's store, so it shows that the report arrived and not merely that the
  // button was pressed.
  EXPECT_EQ(server->store().CountReports("trunelhero"), 1);
}

// No server listening: the request fails and the panel goes on without the two buttons.
class NoGiftCodeServer : public FrontTest {};

TEST_F(NoGiftCodeServer, TheNoticeAndGiftButtonsStayHidden) {
  // With requests switched on, the buttons stay hidden because the request failed, not because
  // none was made.
  engine().settings().Set("net.offline", "0");
  game::HttpClass::SetBase("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
  Open<LoginPanel>();
  EXPECT_FALSE(Active("UILogin/TextBox/Affiche"));
  EXPECT_FALSE(Active("UILogin/TextBox/Giftbag"));
  EXPECT_TRUE(Active("UILogin/TextBox/StartGame"));
}

}  // namespace
}  // namespace dusk::test
