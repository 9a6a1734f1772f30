// SPDX-License-Identifier: MIT
#include "level/player/ZhongDianFollow.h"

#include "level/player/PlayerCtr.h"
#include "platform/core/Transform.h"

namespace game {

// Reads the end point afresh every frame, and without a hero leaves the object where it is.
void ZhongDianFollow::LateUpdate() {
  if (const PlayerCtr* hero = PlayerCtr::GetInstance)
    transform().SetPosition(hero->GetPlayerEndPoint());
}

}  // namespace game
