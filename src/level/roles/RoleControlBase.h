// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

/// What the hero's controller asks of a role (a survivor in the band or a zombie it sees). The
/// role controller derives from it and overrides the steps; on its own it is a plain entry that
/// only keeps hit points and the gather flags (levels without role controllers, tests).
class RoleControlBase : public engine::Component {
 public:
  /// Hit points (defaults 50 and 100, overwritten when the role is set up).
  float MaxHp = 50;
  float HP = 100;
  /// The band's gather order is on.
  bool IsJiHe = false;
  /// The one-second pacing timer; 1 makes the role plan at once.
  float XunLuTimeLerp = 1;
  /// The role has joined the band.
  bool isEnable = false;

  bool GetisEnable() const { return isEnable; }

  /// Sets tag and physics layer (a plain entry keeps no configuration row).
  virtual void SetRoleTagAndLayer(const std::string& soleName, int NpcID);
  /// Takes `att` hit points; `IsNoFood` marks hunger, which never plays a hit reaction.
  virtual void NpcHit(float att, bool IsNoFood);
  /// Heals `AddNumber` percent of MaxHp, never above it.
  virtual void AddHP(float AddNumber);
  /// Forgets every enemy it sees.
  virtual void ClearRoleLookList() {}
  /// The gather order on or off; plans its way at once.
  virtual void ChangeJiHeValue(bool Value);
  /// Light of a glowing sword at night.
  virtual void ShowGuangJianLight(bool) {}
  /// Takes up its melee (true) or ranged weapon.
  virtual void CheckAttackType(bool) {}

  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace game
