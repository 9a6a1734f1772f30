// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/BasePanel.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Template;
class Text;
class Transform;
}  // namespace engine

namespace game {

/// The hub between levels: the hero in play with its animated figure and name, the squad in its
/// slots, and the ways to play, change the hero, form the squad or go back to the launch panel.
/// On first use it makes the starting profile (hero 10003, roles 1000 and 1001); each time it
/// opens it brings the hero's derived statistics up to date for the level.
class UILobbyPanel : public BasePanel {
 public:
  static inline const std::string path = "Ui/UiLobby/UILobby";
  static inline const std::string RolePath = "Ui/UiLobby/Hero";
  /// The hero every new player starts with, and the two roles given with him.
  static constexpr int StartHeroId = 10003;
  static constexpr int StartRoleIds[2] = {1000, 1001};

  UILobbyPanel();
  void OnEnter() override;

  void StartGameFunc();
  void CangeHeroGoFunc();  // Cange (sic): to the hero roster
  void ChouKaGoFunc();     // ChouKa: to the draw panel
  /// Fills the squad slots from UserMgr::CurrentRoleList (Strat, sic).
  void StratRole();

  std::shared_ptr<const engine::Template> Role;
  engine::Ref<engine::GameObject> TempRole;
  engine::Transform* TempPos = nullptr;
  engine::RectTransform* BangShouListBg = nullptr;
  engine::Image* RoleHoad = nullptr;
  engine::Image* RoleQualityBg = nullptr;
  engine::Text* HeroName = nullptr;
  engine::RectTransform* ImgHeroBg = nullptr;

 private:
  void ShowHero();
  void ShowLineUp();
  void PlaceFigure(int heroId);
  /// The button plays the click, pops the lobby and pushes the panel `next` makes.
  void BindButton(const char* name, std::function<std::unique_ptr<BasePanel>()> next);
};

}  // namespace game
