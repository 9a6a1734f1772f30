// SPDX-License-Identifier: MIT
#include <sstream>

#include "app/ScriptRunner.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UITipsPanel.h"
#include "support/SceneFixture.h"

namespace dusk::test {
namespace {

// The log-in scene with its main manager and a message box over the launch panel, driven by
// scripts in-process.
class ScriptOnLogin : public LoginSceneFixture {
 protected:
  void SetUp() override {
    LoginSceneFixture::SetUp();
    game::StartMgr::Inst->panelMgr->Push(std::make_unique<game::UITipsPanel>("欢迎"));
    StepFrames(1);
  }

  // Runs a script to its end (or 20 s of frames); returns what it printed.
  std::string Play(const std::string& text, bool& failed) {
    std::string error;
    auto script = Script::Parse(text, "t.play", error);
    EXPECT_TRUE(script) << error;
    std::ostringstream err;
    ScriptRunner runner(std::move(*script), err);
    for (int i = 0; i < 1200 && !runner.finished(); ++i) {
      runner.BeforeFrame();
      engine().Step(1.0 / 60);
    }
    failed = runner.failed();
    return err.str();
  }
};

TEST_F(ScriptOnLogin, ClicksThroughAPanelAndChecksItsTexts) {
  bool failed = true;
  auto err = Play(
      "expect-text UITipsPanel/Box/Title 提示\n"
      "click UITipsPanel/Button\n"
      "wait 0.1\n"
      "expect-inactive UITipsPanel\n"
      "expect-store NewDay TenNum 2\n",
      failed);
  EXPECT_FALSE(failed) << err;
}

TEST_F(ScriptOnLogin, AClickOnAControlUnderAMessageBoxIsBlocked) {
  game::StartMgr::Inst->panelMgr->Push(std::make_unique<game::UITipsPanel>("第二个提示"));
  StepFrames(1);
  bool failed = false;
  // The first box's button lies under the second box.
  auto err = Play("click UITipsPanel/Button\n", failed);
  EXPECT_TRUE(failed);
  EXPECT_NE(
      err.find("t.play:1: expected a touch to reach \"UITipsPanel/Button\", found it blocked by"),
      std::string::npos)
      << err;
}

TEST_F(ScriptOnLogin, AWorldTapOffScreenOrOnAControlFails) {
  const struct {
    const char* line;
    const char* fault;
  } cases[] = {
      // Beyond the view's right edge: no player could tap there.
      {"tap-world 100 0\n", "t.play:1: expected the world point (100, 0) on screen, found it off"},
      // The view's centre lies under the message box.
      {"tap-world 0 0\n", "t.play:1: expected the world point (0, 0) free to tap, found it under"},
  };
  for (const auto& c : cases) {
    bool failed = false;
    auto err = Play(c.line, failed);
    EXPECT_TRUE(failed) << c.line;
    EXPECT_NE(err.find(c.fault), std::string::npos) << err;
  }
}

TEST_F(ScriptOnLogin, AWrongTextNamesTheLineAndWhatWasFound) {
  bool failed = false;
  auto err = Play("wait 0.1\nexpect-text UITipsPanel/Box/Title 错误\n", failed);
  EXPECT_TRUE(failed);
  EXPECT_NE(
      err.find("t.play:2: expected \"UITipsPanel/Box/Title\" to show \"错误\", found \"提示\""),
      std::string::npos)
      << err;
}

}  // namespace
}  // namespace dusk::test
