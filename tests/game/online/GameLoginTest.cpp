// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>

#include "OnlineFixture.h"
#include "app/ScriptRunner.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UITipsPanel.h"
#include "online/GameLogin.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/GamePlatformSdk.h"

namespace dusk::test {
namespace {

class GameLoginTest : public OnlineFixture {
 protected:
  // Steps frames until the line appears or the limit of 2 runs out. A line logged earlier
  // satisfies it at once, so a test that waits for a fresh one clears the log first.
  bool Logged(const std::string& line) {
    return StepUntil([&] { return engine::Log::Contains(line); }, 2);
  }
  // The toggle is pressed only while the buttons are hidden, since a second press would fold the
  // strip again. A true result means the press was made, not that the button received it: a panel
  // lying on top may have taken it.
  bool Press(const std::string& button) {
    if (!ScriptRunner::FindActive("Strip/Buttons") && !Click("Strip/Toggle")) return false;
    return Click("Strip/Buttons/" + button);
  }
};

TEST_F(GameLoginTest, LogsInWhenNobodyIsAndKeepsTheAccountOutOfTheLog) {
  StartGame({{"platform.sim.nickname", "阿明"}});
  EXPECT_TRUE(engine::Log::Contains("进入游戏"));
  EXPECT_TRUE(engine::Log::Contains("初始化完成"));
  ASSERT_TRUE(Logged("login sucess:"));
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "platform-account.json"));
  ASSERT_TRUE(Press("BtnGetInfo"));
  ASSERT_TRUE(Logged("profile: "));
  EXPECT_FALSE(engine::Log::Contains("阿明")) << "the nickname stays out of the log";

  // The next start finds the player logged in.
  engine::Log::Clear();
  // The log was cleared before this, so the missing login line below speaks for the second start
  // alone. That start has to find the account the first one stored.
  Restart();
  StartGame();
  ASSERT_TRUE(Logged("已登录"));
  EXPECT_FALSE(engine::Log::Contains("login sucess:"));
  ASSERT_TRUE(Press("BtnOut"));
  engine::Log::Clear();
  ASSERT_TRUE(Press("BtnChecklogin"));
  EXPECT_TRUE(Logged("当前未登录"));
}

// The strip sits on the launch panel: it answers there, but the panel's own pop-ups and any
// later panel lie over it, dim background and all, and take the touches meant for it.
TEST_F(GameLoginTest, TheStripLiesOnTheLaunchPanelUnderItsPopUpsAndLaterPanels) {
  StartGame();
  ASSERT_NE(ScriptRunner::FindActive("UILogin/PlatformStrip/Strip/Toggle"), nullptr);
  auto stripOpen = [] { return ScriptRunner::FindActive("Strip/Buttons") != nullptr; };
  ASSERT_TRUE(Click("Strip/Toggle"));
  ASSERT_TRUE(stripOpen()) << "the strip answers on the launch panel itself";
  ASSERT_TRUE(Click("Strip/Toggle"));
  ASSERT_FALSE(stripOpen());

  engine::GameObject* gift = ScriptRunner::FindActive("UILogin")->FindPath("UILiBao");
  ASSERT_NE(gift, nullptr);
  gift->SetActive(true);
  // Click still returns true when the pop-up takes the press, so the state of the strip and of the
  // pop-up is what shows where it landed.
  ASSERT_TRUE(Click("Strip/Toggle"));
  EXPECT_FALSE(stripOpen()) << "the press went through the gift-code pop-up";
  EXPECT_FALSE(gift->activeSelf()) << "a press on the pop-up's background closes it";

  game::StartMgr::Inst->panelMgr->Push(std::make_unique<game::UITipsPanel>("网络异常"));
  ASSERT_TRUE(Click("Strip/Toggle"));
  EXPECT_FALSE(stripOpen()) << "the press went through the message box";
  EXPECT_EQ(TipsText(), "网络异常");
  game::StartMgr::Inst->panelMgr->Pop();
  // Lets the popped box leave the screen. Without these frames the next press could still land on
  // it.
  StepFrames(2);
  ASSERT_TRUE(Click("Strip/Toggle"));
  EXPECT_TRUE(stripOpen()) << "the strip answers again once the box is gone";
}

// A refused login must leave no account file, otherwise the next start would take the player for
// logged in.
TEST_F(GameLoginTest, ARefusedLoginIsLoggedAsCancelled) {
  StartGame({{"platform.sim.loginCode", "9"}});
  ASSERT_TRUE(Logged("encounter exception:9 message:用户取消登录"));
  EXPECT_TRUE(engine::Log::Contains("登录取消"));
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "platform-account.json"));
}

TEST_F(GameLoginTest, TheFeedOpensAndCloses) {
  StartGame();
  auto& sdk = engine().Service<engine::GamePlatformSdk>();
  ASSERT_TRUE(Press("BtnOpenDongTai"));
  EXPECT_TRUE(sdk.feedOpen());
  ASSERT_NE(ScriptRunner::FindActive("PlatformFeed/Box/Title"), nullptr);
  // The feed lies over the launch panel, strip and all, and closes by its own button.
  ASSERT_TRUE(Press("BtnCloseDongTai"));
  // The strip was left open by the first Press, so this one went straight for the close button,
  // and the feed on top took it.
  EXPECT_TRUE(sdk.feedOpen()) << "the press went through the feed";
  ASSERT_TRUE(Click("PlatformFeed/Box/Close"));
  StepFrames(1);
  EXPECT_FALSE(sdk.feedOpen());
  // The game closes it with a word to the player.
  ASSERT_TRUE(Press("BtnOpenDongTai"));
  ASSERT_TRUE(sdk.feedOpen());
  // Called on the component directly, since this is the way the game itself closes the feed, with
  // no button involved.
  ScriptRunner::FindActive("GameLogin")->GetComponent<game::GameLogin>()->CloseDongTaiView();
  EXPECT_FALSE(sdk.feedOpen());
  EXPECT_TRUE(engine::Log::Contains("提示: 匹配成功，进入游戏"));
}

}  // namespace
}  // namespace dusk::test
