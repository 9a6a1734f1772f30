// SPDX-License-Identifier: MIT
#pragma once

#include "frame/GameEnums.h"
#include "platform/core/Event.h"

namespace engine {
class GameObject;
}

namespace game {

class RoleControl;

/// The static hub of game-wide notifications. Listeners add themselves (under their own
/// address as owner) and remove themselves again; a raiser calls them in the order added.
struct ActionCallBack {
  /// A role died (or an attacker found its target's health at or below 0).
  static engine::Event<RoleControl*> NpcDieRemove;
  /// A weapon on the ground was touched: the weapon's object, its id, the toucher.
  static engine::Event<engine::GameObject*, int, engine::GameObject*> GetWeaponAction;
  /// A survivor left a room's pull-back area.
  static engine::Event<engine::GameObject*> OutNpcCallBackAction;
  /// Day turned to night or back.
  static engine::Event<DayAndNightState> DayAndNightAction;
  /// A tutorial drag was done.
  static engine::Event<> NovSetpAction;  // Nov(ice) Setp (sic): tutorial step
  /// A rewarded video ended: success, error code.
  static engine::Event<bool, int> ActionAdCallBack;
};

}  // namespace game
