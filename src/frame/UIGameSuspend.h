// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "frame/BasePanel.h"
#include "platform/render/Sprite.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

/// The pause panel of a level: continue, sound on/off, back to the lobby.
class UIGameSuspend : public BasePanel {
 public:
  static inline const std::string path = "Ui/UIGameSuspend/UIGameSuspend";
  static inline const std::string assetPath = "UITexture/UiPanel/UIGameSuspend/";
  UIGameSuspend();
  void OnEnter() override;

  engine::Button* LoginOut_Btn = nullptr;
  engine::Button* Continue_Btn = nullptr;
  engine::Button* Audio_Btn = nullptr;
  engine::Image* Audio_Image = nullptr;
  engine::Sprite onAudioOpenImg;
  engine::Sprite onAudioCloseImg;
  bool isOpenAudio = true;

 private:
  void ShowAudio();
};

}  // namespace game
