// SPDX-License-Identifier: MIT
#include "FrontFixture.h"
#include "frame/MusicHelper.h"
#include "frame/UISceneLoading.h"
#include "front/UILobbyPanel.h"
#include "online/LoginPanel.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace dusk::test {
namespace {

using game::LoginPanel;
using game::MusicHelper;

// Drives the login panel by clicks on UI paths and reads the outcome back from the UI tree, the
// stored preferences, the local records, the log and the panel stack. The tests cover a start on
// an empty store, the sound switch, the two legal texts, the server's notice reply and the step
// into the lobby scene. The two helpers read the volumes from the MusicHelper singleton, which the
// panel also changes, so the sound test gives both a known value before it opens a panel.
class LaunchPanel : public FrontTest {
 protected:
  float MusicVolume() { return MusicHelper::GetInstance()->AudioBackGroundVolume(); }
  float EffectVolume() { return MusicHelper::GetInstance()->AudioSourceEffectValue(); }
};

TEST_F(LaunchPanel, ANewDeviceGetsTheAdFlagTheMapListAndVersionOne) {
  EXPECT_TRUE(Top<LoginPanel>());
  // The fallback of -1 differs from the expected 0, so a key that was never written fails here.
  EXPECT_EQ(engine::Prefs::GetInt("AD", -1), 0);
  auto list = local().GetStringClass<game::CheckPointClass>("CheckPointList");
  ASSERT_TRUE(list);
  // Stops the test on a size mismatch before the list is indexed below.
  ASSERT_EQ(list->checkPointList.size(), tables().MapList.size());
  EXPECT_EQ(list->checkPointList[2].PreName, "Map1");
  EXPECT_EQ(local().GetStringClass<game::SystemData>("SystemData")->version, "1.0");
  EXPECT_EQ(TextOf("UILogin/Version"), "当前版本：V1.0");
  EXPECT_TRUE(Active("UILogin/TextBox/StartGame"));
  EXPECT_FALSE(Active("UILogin/UISlider"));
  // Without an answer from the server the notice and gift buttons stay hidden.
  EXPECT_FALSE(Active("UILogin/TextBox/Affiche"));
  EXPECT_FALSE(Active("UILogin/TextBox/Giftbag"));
}

TEST_F(LaunchPanel, TheStoredMusicVolumeSetsTheSoundSwitch) {
  struct Case {
    float stored;
    bool switchOn;
    float volumes;
  };
  // A stored 0 or 0.5 turns the switch on and mutes both volumes; a stored 1 leaves it off and the
  // volumes untouched.
  for (const Case c : {Case{0, true, 0}, Case{0.5f, true, 0}, Case{1, false, 0.5f}}) {
    // Starting from 0.5 tells the outcomes apart: 0 means the panel muted the sound, 0.5 that it
    // left it alone.
    MusicHelper::GetInstance()->SetAudioEffectVolumns(0.5f);
    MusicHelper::GetInstance()->SetAudioBackgroundVolumns(0.5f);
    // Written after the setters, so the case's value is the last one stored before the panel
    // opens.
    engine::Prefs::SetFloat("AudioBackGroundVolume", c.stored);
    Open<LoginPanel>();
    EXPECT_EQ(Get<engine::Toggle>("UILogin/Audio")->isOn(), c.switchOn) << c.stored;
    EXPECT_FLOAT_EQ(MusicVolume(), c.volumes) << c.stored;
    EXPECT_FLOAT_EQ(EffectVolume(), c.volumes) << c.stored;
  }
  // Each change of the switch: on mutes both, off sets both to full.
  ASSERT_TRUE(Click("UILogin/Audio"));
  // The last case left the switch off, so this first click turns it on and the next one off again.
  EXPECT_FLOAT_EQ(MusicVolume(), 0);
  ASSERT_TRUE(Click("UILogin/Audio"));
  EXPECT_FLOAT_EQ(MusicVolume(), 1);
  EXPECT_FLOAT_EQ(EffectVolume(), 1);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("AudioSourceEffect"), 1);
}

TEST_F(LaunchPanel, TheAgreementAndPolicyOpenAndCloseOverThePanel) {
  for (const char* box : {"YongHu", "YinSi"}) {
    const std::string root = std::string("UILogin/") + box;
    EXPECT_FALSE(Active(root));
    ASSERT_TRUE(Click(std::string(box) == "YongHu" ? "UILogin/AgrBtn" : "UILogin/PriBtn"));
    EXPECT_TRUE(Active(root));
    // The size counts bytes: at three bytes for a common Chinese character in UTF-8, 300 is about
    // a hundred characters.
    EXPECT_GT(TextOf(root + "/Box/Scroll/Viewport/Content/Text").size(), 300u);
    ASSERT_TRUE(Click(root + "/Box/" + box + "Close"));
    EXPECT_FALSE(Active(root));
    EXPECT_TRUE(Top<LoginPanel>());
  }
  EXPECT_TRUE(engine::Log::Contains("用户协议"));
  EXPECT_TRUE(engine::Log::Contains("隐私政策"));
}

TEST_F(LaunchPanel, TheNoticeReplyRevealsTheNoticeAndGiftButtons) {
  auto* panel = Top<LoginPanel>();
  // A failed request with an empty body must leave the buttons hidden.
  panel->OnNoticeReply(false, "");
  EXPECT_FALSE(Active("UILogin/TextBox/Affiche"));
  panel->OnNoticeReply(true,
                       R"({"code":0,"msg":"","data":{"title":"停服公告","content":"今晚维护"}})");
  StepFrames(1);
  EXPECT_TRUE(Active("UILogin/TextBox/Affiche"));
  EXPECT_TRUE(Active("UILogin/TextBox/Giftbag"));
  ASSERT_TRUE(Click("UILogin/TextBox/Affiche"));
  EXPECT_TRUE(Active("UILogin/UINotice"));
  EXPECT_FALSE(Active("UILogin/TextBox"));
  EXPECT_EQ(TextOf("UILogin/UINotice/Box/NoticeTitle"), "停服公告");
  EXPECT_EQ(TextOf("UILogin/UINotice/Box/Scroll/Viewport/Content/TxtNeiRong"), "今晚维护");
  ASSERT_TRUE(Click("UILogin/UINotice/Box/BtnOKNotice"));
  EXPECT_FALSE(Active("UILogin/UINotice"));
  EXPECT_TRUE(Active("UILogin/TextBox"));
  // The gift-code entry closes on a click on its own background, not on its box.
  ASSERT_TRUE(Click("UILogin/TextBox/Giftbag"));
  EXPECT_TRUE(Active("UILogin/UILiBao"));
  ASSERT_TRUE(Click("UILogin/UILiBao/Bg/Title"));
  EXPECT_TRUE(Active("UILogin/UILiBao"));
  // Presses a raw point instead of a named object; press and release each get a frame of their
  // own.
  input().InjectPointerDown({20, 20});
  StepFrames(1);
  input().InjectPointerUp({20, 20});
  StepFrames(1);
  EXPECT_FALSE(Active("UILogin/UILiBao"));
  EXPECT_TRUE(Active("UILogin/TextBox"));
}

TEST_F(LaunchPanel, StartGoesThroughTheLoadingPanelToTheLobbyScene) {
  ASSERT_TRUE(Click("UILogin/TextBox/StartGame"));
  EXPECT_TRUE(Top<game::UILobbyPanel>());
  EXPECT_TRUE(engine::Log::Contains("进入选择界面"));
  StepFrames(3);
  EXPECT_EQ(engine().activeSceneName(), "LobbyScene");
  // A count of one shows that neither the login nor the loading panel stays beneath the lobby.
  EXPECT_EQ(stack().Count(), 1u);
  EXPECT_TRUE(Top<game::UILobbyPanel>());
}

}  // namespace
}  // namespace dusk::test
