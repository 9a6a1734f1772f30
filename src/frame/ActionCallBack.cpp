// SPDX-License-Identifier: MIT
#include "frame/ActionCallBack.h"

namespace game {

void ActionCallBack::Reset() {
  NpcDieRemove.Clear();
  GetWeaponAction.Clear();
  OutNpcCallBackAction.Clear();
  DayAndNightAction.Clear();
  NovSetpAction.Clear();
  ActionAdCallBack.Clear();
}

}  // namespace game
