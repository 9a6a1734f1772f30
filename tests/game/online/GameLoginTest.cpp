// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>

#include "OnlineFixture.h"
#include "app/ScriptRunner.h"
#include "platform/core/Log.h"
#include "platform/sdk/GamePlatformSdk.h"

namespace dusk::test {
namespace {

class GameLoginTest : public OnlineFixture {
 protected:
  bool Logged(const std::string& line) {
    return StepUntil([&] { return engine::Log::Contains(line); }, 2);
  }
  bool Press(const std::string& button) {
    if (!ScriptRunner::FindActive("GameLogin/Strip/Buttons") && !Click("GameLogin/Strip/Toggle"))
      return false;
    return Click("GameLogin/Strip/Buttons/" + button);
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
  Restart();
  StartGame();
  ASSERT_TRUE(Logged("已登录"));
  EXPECT_FALSE(engine::Log::Contains("login sucess:"));
  ASSERT_TRUE(Press("BtnOut"));
  engine::Log::Clear();
  ASSERT_TRUE(Press("BtnChecklogin"));
  EXPECT_TRUE(Logged("当前未登录"));
}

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
  ASSERT_TRUE(Press("BtnCloseDongTai"));
  EXPECT_FALSE(sdk.feedOpen());
  EXPECT_TRUE(engine::Log::Contains("提示: 匹配成功，进入游戏"));
}

}  // namespace
}  // namespace dusk::test
