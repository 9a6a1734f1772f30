// SPDX-License-Identifier: MIT
#pragma once

namespace game {

/// Shared constant strings: tags, scene names, animation names, resource paths, sound names.
struct CommonText {
  // Tags (also physics layer names).
  static constexpr const char* Player = "Player";
  // These constants are char pointers, so == between two of them compares addresses; compare the
  // text through std::string or std::string_view.
  static constexpr const char* Npc = "Npc";
  static constexpr const char* Enemy = "Enemy";
  /// A carried or dropped weapon pick-up.
  static constexpr const char* Weapon = "Weapon";

  // Scenes.
  static constexpr const char* GamePermission = "GamePermission";
  // This scene constant and the next two differ from their values: GameLogin stands for
  // LoginScene, so use the constant and do not spell its name as a string.
  static constexpr const char* GameLogin = "LoginScene";
  static constexpr const char* GameLobby = "LobbyScene";
  static constexpr const char* GameSceneName = "TileMapScene";

  // Animations.
  static constexpr const char* Stand = "stand";
  // The animation names are all lower case, unlike the tags above.
  static constexpr const char* Walk = "walk";
  static constexpr const char* Attack = "attack";
  static constexpr const char* Hit = "hit";
  static constexpr const char* Die = "die";

  // Resource paths.
  static constexpr const char* PlayerPath = "Role/Player/";
  // There is no slash at the end, unlike PlayerPath, where appending 10003 gives
  // Role/Player/10003. Appending 1 here would give Weapon/Bullet1.
  static constexpr const char* BulletPath = "Weapon/Bullet";
  static constexpr const char* DaoJuIconPath = "UI/DaoJuIcon";  // DaoJu: item

  // Sounds.
  static constexpr const char* GameLoginBg = "GameLoginBg";
  // Each sound constant has its own name as its value. Code that uses one receives only the text,
  // so renaming the constant alone changes no sound name.
  static constexpr const char* GameSceneBg = "GameSceneBg";
  static constexpr const char* CommonClickBg = "CommonClickBg";
  static constexpr const char* StartGameUIBg = "StartGameUIBg";
  static constexpr const char* LoginGameBg = "LoginGameBg";
  static constexpr const char* TenGetRoleUIBg = "TenGetRoleUIBg";
  static constexpr const char* RoleUIDragBg = "RoleUIDragBg";
  static constexpr const char* RoleLvUpBg = "RoleLvUpBg";
  static constexpr const char* HeroHitBg = "HeroHitBg";
  static constexpr const char* HelpRoleBg = "HelpRoleBg";
  static constexpr const char* GunGetBg = "GunGetBg";
  static constexpr const char* CCWeaponGetBg = "CCWeaponGetBg";
  static constexpr const char* GunAttackBg = "GunAttackBg";
  static constexpr const char* CCAttackBg = "CCAttackBg";
  static constexpr const char* GetPropBg = "GetPropBg";
  static constexpr const char* GameVictoryBg = "GameVictoryBg";
  static constexpr const char* GameFailBg = "GameFailBg";
  static constexpr const char* DayWhiteBg = "DayWhiteBg";
  static constexpr const char* DayBlackBg = "DayBlackBg";
  static constexpr const char* CommonRoleDieBg = "CommonRoleDieBg";
};

}  // namespace game
