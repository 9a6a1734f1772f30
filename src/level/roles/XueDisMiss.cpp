// SPDX-License-Identifier: MIT
#include "level/roles/XueDisMiss.h"

#include "level/roles/RoleManage.h"

namespace game {

// Every enable books a new timed return; without a RoleManage instance nothing is booked.
void XueDisMiss::OnEnable() {
  if (RoleManage* manage = RoleManage::Inst) manage->POPGameObj(gameObject(), kShownSeconds);
}

}  // namespace game
