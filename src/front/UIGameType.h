// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/BasePanel.h"
#include "front/UIFont.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Template;
class Toggle;
class Transform;
}  // namespace engine

namespace game {

/// The choice of how to play: the tutorial, an open stage or the endless run. Switching a tab on
/// sets the mode in the main manager at once; start records the map index (0 tutorial, n for
/// stage n, -2 endless), shows the loading panel and loads the level.
class UIGameType : public BasePanel {
 public:
  static inline const std::string path = "Ui/UIGameType/UIGameType";
  static inline const std::string ItemPath = "Ui/UIGameType/Item";
  static inline const std::string WuJinPath = "Ui/UIGameType/Wujin";
  static inline const std::string JiaoChenPath = "Ui/UIGameType/JIaoChen";
  static inline const std::string FontPath = "UITexture/UiPanel/UIGameType/Font";
  /// The map index of the endless run.
  static constexpr int EndlessIndex = -2;

  UIGameType();
  void OnEnter() override;

  void BandModToggle();
  /// Fills the list for a tab ("Mod1" tutorial, "Mod2" stages, "Mod3" endless, "Mod4" nothing).
  void RandomCheckPointList(const std::string& modName);
  void OnModChangeValueFunc(bool isOn, engine::Toggle* item);
  void StartGame();
  void CloseBtnFunc();

  std::shared_ptr<const engine::Template> ItemGo, WuJinGo, JiaoChenGo;
  engine::GameObject* ModList = nullptr;
  engine::GameObject* CheckPointList = nullptr;
  engine::Transform* Content = nullptr;
  engine::Button* StartBtn = nullptr;
  std::vector<UIFont> FontList;
  std::vector<engine::Ref<engine::Toggle>> modToggleList;
  std::vector<engine::Ref<engine::Toggle>> pointToggleList;
  int CurcheckPointIndex = 0;

 private:
  void FindGameObj();
  void SetStartPressable(bool on);
  void ApplyFont(engine::Toggle* item, std::size_t font);
  std::string currentMod_;
};

}  // namespace game
