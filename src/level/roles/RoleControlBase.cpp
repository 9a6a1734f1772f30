// SPDX-License-Identifier: MIT
#include "level/roles/RoleControlBase.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"

namespace game {

// Bare bookkeeping of hit points and gather flags, where healing is capped at MaxHp and a gather
// order resets the pacing timer to 1.
void RoleControlBase::SetRoleTagAndLayer(const std::string& soleName, int /*NpcID*/) {
  gameObject()->SetTag(soleName);
  if (int layer = engine::Layers::NameToLayer(soleName); layer >= 0) gameObject()->SetLayer(layer);
}

void RoleControlBase::NpcHit(float att, bool /*IsNoFood*/) {
  // A role at zero takes no further damage, though the last hit may leave HP negative.
  if (HP <= 0) return;
  HP -= att;
}

void RoleControlBase::AddHP(float AddNumber) { HP = std::min(MaxHp, HP + MaxHp * AddNumber / 100); }

void RoleControlBase::ChangeJiHeValue(bool Value) {
  IsJiHe = Value;
  XunLuTimeLerp = 1;
}

void RoleControlBase::Fields(engine::FieldVisitor& f) {
  f("MaxHp", MaxHp);
  f("HP", HP);
}

}  // namespace game
