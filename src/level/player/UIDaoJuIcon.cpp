// SPDX-License-Identifier: MIT
#include "level/player/UIDaoJuIcon.h"

#include "level/roles/RoleManage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace game {
namespace {

// Hosted by the icon itself: hiding or destroying the icon ends the wait.
engine::Routine IconBackToPoolLater(engine::GameObject* icon) {
  co_await engine::WaitForSeconds{UIDaoJuIcon::kShownSeconds};
  if (RoleManage* manage = RoleManage::Inst)
    manage->PopGameObjByFunc(icon);
  else
    icon->SetActive(false);
}

}  // namespace

void UIDaoJuIcon::OnEnable() { StartCoroutine(IconBackToPoolLater(gameObject())); }

}  // namespace game
