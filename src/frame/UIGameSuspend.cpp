// SPDX-License-Identifier: MIT
#include "frame/UIGameSuspend.h"

#include "frame/CommonText.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/UISceneLoading.h"
#include "frame/UITool.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

// Runs the pause panel: OnEnter finds the buttons and the sound icon, loads the two icon sprites
// and hooks up the clicks. isOpenAudio is the one state behind the sound button, and ShowAudio
// turns it into both the icon and the volumes. The continue and lobby buttons both pop the panel
// and set the time scale back to 1.
UIGameSuspend::UIGameSuspend() : BasePanel(std::make_unique<game::UIType>(path)) {}

void UIGameSuspend::OnEnter() {
  LoginOut_Btn = UITool()->GetOrAddComponentInChildren<engine::Button>("LoginOut_Btn");
  Continue_Btn = UITool()->GetOrAddComponentInChildren<engine::Button>("Continue_Btn");
  Audio_Btn = UITool()->GetOrAddComponentInChildren<engine::Button>("Audio_Btn");
  // The icon is the Image on the button's own object, so both lookups use the same name.
  Audio_Image = UITool()->GetOrAddComponentInChildren<engine::Image>("Audio_Btn");
  onAudioOpenImg = engine::Sprite::Load(assetPath + "Audio_Open");
  onAudioCloseImg = engine::Sprite::Load(assetPath + "Audio_Close");
  // Runs after both sprites are loaded, because it puts one of them on the icon.
  ShowAudio();

  // The handlers capture this pointer by value, so what they do after Pop does not go through the
  // panel.
  game::PanelMgr* mgr = PanelMgr();
  if (Audio_Btn)
    Audio_Btn->onClick.Add(this, [this] {
      MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
      isOpenAudio = !isOpenAudio;
      ShowAudio();
    });
  if (Continue_Btn)
    Continue_Btn->onClick.Add(this, [mgr] {
      MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
      engine::Time::SetTimeScale(1);
      mgr->Pop();
    });
  if (LoginOut_Btn)
    LoginOut_Btn->onClick.Add(this, [mgr] {
      MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
      mgr->Pop();
      engine::Time::SetTimeScale(1);
      mgr->Push(std::make_unique<UISceneLoading>());
      engine::Engine::Instance().LoadScene(CommonText::GameLobby);
    });
}

void UIGameSuspend::ShowAudio() {
  if (Audio_Image) Audio_Image->SetSprite(isOpenAudio ? onAudioOpenImg : onAudioCloseImg);
  float volume = isOpenAudio ? 1.f : 0.f;
  MusicHelper::GetInstance()->SetAudioEffectVolumns(volume);
  MusicHelper::GetInstance()->SetAudioBackgroundVolumns(volume);
}

}  // namespace game
