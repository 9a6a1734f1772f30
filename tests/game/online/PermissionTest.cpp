// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "app/ScriptRunner.h"
#include "data/LocalMgr.h"
#include "data/records/Agreement.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/GamePlatformSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace dusk::test {
namespace {

// Plays the consent screen from the first launch to the log-in scene. Open loads it, Click answers
// its two dialogs, and Saved reads the stored answers back through LocalMgr. Restart followed by
// Open stands for the next launch, which sees what the previous one stored.
class PermissionTest : public OnlineFixture {
 protected:
  void Open(std::map<std::string, std::string> settings = {}) {
    StartGame(settings, "GamePermission");
  }
  std::optional<game::Agreement> Saved() {
    return game::LocalMgr::GetInstance().GetStringClass<game::Agreement>("Agreement");
  }
  bool Shown(const char* dialog) { return ScriptRunner::FindActive(dialog) != nullptr; }
  bool InLoginScene() {
    return StepUntil([&] { return engine().activeSceneName() == "LoginScene"; }, 2);
  }
};

TEST_F(PermissionTest, AcceptingBothSavesTheConsentAndEntersThroughThePlayTimeCheck) {
  Open();
  EXPECT_TRUE(engine::Log::Contains("首次打开"));
  EXPECT_TRUE(Shown("YongHu"));
  EXPECT_TRUE(Shown("YinSi"));
  // The agreement names the game as its title does on the launch panel.
  auto* agreement = ScriptRunner::FindActive("YongHu/Box/Text")->GetComponent<engine::Text>();
  EXPECT_NE(agreement->text().find("《暮色小镇》"), std::string::npos) << agreement->text();
  ASSERT_TRUE(Click("YongHu/Box/Yes"));
  EXPECT_FALSE(Shown("YongHu"));
  // The first number is the user agreement and the second the privacy policy, so one acceptance
  // gives {1, 0} and both give {1, 1}.
  EXPECT_EQ(Saved(), (game::Agreement{1, 0}));
  EXPECT_EQ(engine().activeSceneName(), "GamePermission") << "the privacy policy is still open";
  ASSERT_TRUE(Click("YinSi/Box/Yes"));
  EXPECT_EQ(Saved(), (game::Agreement{1, 1}));
  for (const char* line : {"android.permission.ACCESS_FINE_LOCATION 允许",
                           "android.permission.READ_PRIVILEGED_PHONE_STATE 允许", "实名制初始化"})
    EXPECT_TRUE(engine::Log::Contains(line)) << line;
  ASSERT_TRUE(InLoginScene());
  EXPECT_TRUE(engine().Service<engine::GamePlatformSdk>().enteredGame());
  EXPECT_TRUE(engine::Log::Contains("玩家登录后判断当前玩家可以进行游戏"));

  // The next start asks nothing and goes straight on.
  Restart();
  Open();
  EXPECT_FALSE(Shown("YongHu"));
  EXPECT_FALSE(Shown("YinSi"));
  EXPECT_TRUE(InLoginScene());
}

TEST_F(PermissionTest, RefusingQuitsAndTheNextStartAsksAgainForWhatWasNotAccepted) {
  // The order matters: the second pass accepts the agreement before refusing the policy, which
  // leaves the {1, 0} that the checks after the loop expect.
  for (const char* refused : {"YongHu/Box/No", "YinSi/Box/No"}) {
    SCOPED_TRACE(refused);
    Restart();
    Open();
    // A match at position 0 is a prefix test. The policy lies under the agreement, which must be
    // answered first.
    if (std::string(refused).rfind("YinSi", 0) == 0) {
      ASSERT_TRUE(Click("YongHu/Box/Yes"));
    }
    ASSERT_TRUE(Click(refused));
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_TRUE(engine::Log::Contains("不同意，退出"));
  }
  // Only the user agreement was accepted: the next start says so and shows the dialogs.
  Restart();
  Open();
  EXPECT_TRUE(engine::Log::Contains("有协议未同意"));
  // A half-given consent brings both dialogs back, though the stored {1, 0} is kept.
  EXPECT_TRUE(Shown("YongHu"));
  EXPECT_TRUE(Shown("YinSi"));
  EXPECT_EQ(Saved(), (game::Agreement{1, 0}));
}

TEST_F(PermissionTest, ThePrivacyPolicyAloneStartsTheAuthorisation) {
  Open();
  ASSERT_TRUE(Click("YongHu/Box/Yes"));  // hides the agreement; the privacy "Yes" is reachable
  // Overwrites the {1, 0} just saved, so that the next start has no consent at all.
  game::LocalMgr::GetInstance().SetStringClass("Agreement", game::Agreement{0, 0});
  Restart();
  Open();
  ASSERT_TRUE(Shown("YongHu"));
  // The privacy dialog lies under the agreement: press its "Yes" directly.
  auto* yes = ScriptRunner::FindActive("YinSi/Box/Yes");
  ASSERT_NE(yes, nullptr);
  auto* button = yes->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  // Invoking the handler skips the pointer, which would hit the agreement lying on top.
  button->onClick.Invoke();
  EXPECT_TRUE(engine::Log::Contains("实名制初始化"));
  EXPECT_TRUE(InLoginScene());
  EXPECT_EQ(Saved(), (game::Agreement{0, 1}));
}

TEST_F(PermissionTest, ThePlayTimeCheckDecidesWhoPlays) {
  struct Case {
    const char* code;
    bool quits;
    bool enters;
  };
  // Code 9002 quits, 7 neither quits nor enters, and 500 lets the player in.
  for (const Case& c :
       {Case{"9002", true, false}, Case{"7", false, false}, Case{"500", false, true}}) {
    SCOPED_TRACE(c.code);
    Restart();
    Open({{"platform.sim.playTimeCode", c.code}});
    ASSERT_TRUE(Click("YongHu/Box/Yes"));
    ASSERT_TRUE(Click("YinSi/Box/Yes"));
    // A fixed number of frames, since two of the three cases never reach the log-in scene and
    // offer nothing to wait for.
    StepFrames(3);
    EXPECT_EQ(engine::Application::quitRequested(), c.quits);
    EXPECT_EQ(engine().activeSceneName() == "LoginScene", c.enters);
    game::LocalMgr::GetInstance().SetStringClass("Agreement", game::Agreement{});  // ask again
  }
  // The last pass of the loop reset the consent, so the dialogs appear here as well.
  Restart();
  Open({{"platform.sim.playTimeError", "实名服务不可用"}});
  ASSERT_TRUE(Click("YongHu/Box/Yes"));
  ASSERT_TRUE(Click("YinSi/Box/Yes"));
  StepFrames(3);
  EXPECT_TRUE(engine::Log::Contains("error: 实名服务不可用"));
  // When the check itself fails, the player stays on the consent screen.
  EXPECT_EQ(engine().activeSceneName(), "GamePermission");
}

}  // namespace
}  // namespace dusk::test
