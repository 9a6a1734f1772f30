// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "frame/BasePanel.h"
#include "platform/core/Routine.h"
#include "platform/render/Sprite.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

/// The loading screen shown across scene loads and room changes: a caption and its illustration,
/// changed every 2.5 seconds by a routine hosted on the main manager.
class UISceneLoading : public BasePanel {
 public:
  static inline const std::string path = "Ui/UISceneLoading/UISceneLoading";
  static inline const std::string TextImgPath = "UITexture/UiPanel/UISceneLoading/TextImg";
  static inline const std::string ImagePath = "UITexture/UiPanel/UISceneLoading/Image";
  UISceneLoading();
  void OnEnter() override;
  /// Destroys the screen, then stops every routine the main manager hosts.
  void OnExit() override;

  engine::GameObject* Box = nullptr;
  engine::Image* LoadingImg = nullptr;
  engine::Image* TextImg = nullptr;
  std::vector<engine::Sprite> TextImgList, TextImgs;
  std::vector<engine::Sprite> ImageList, Images;

 private:
  engine::Routine ShowImages();
};

}  // namespace game
