// SPDX-License-Identifier: MIT
#include "frame/ActionCallBack.h"

#include "platform/core/Engine.h"

namespace game {

// Defines the storage of the game-wide events and registers a reset that empties them, so that
// listeners from one engine are not called in the next.
engine::Event<RoleControl*> ActionCallBack::NpcDieRemove;
engine::Event<engine::GameObject*, int, engine::GameObject*> ActionCallBack::GetWeaponAction;
engine::Event<engine::GameObject*> ActionCallBack::OutNpcCallBackAction;
engine::Event<DayAndNightState> ActionCallBack::DayAndNightAction;
engine::Event<> ActionCallBack::NovSetpAction;
engine::Event<bool, int> ActionCallBack::ActionAdCallBack;

// A new engine starts with no listeners.
static engine::StaticReset resetActionCallBack{[] {
  // Each event is cleared by name, so a new one needs its own line here.
  ActionCallBack::NpcDieRemove.Clear();
  ActionCallBack::GetWeaponAction.Clear();
  ActionCallBack::OutNpcCallBackAction.Clear();
  ActionCallBack::DayAndNightAction.Clear();
  ActionCallBack::NovSetpAction.Clear();
  ActionCallBack::ActionAdCallBack.Clear();
}};

}  // namespace game
