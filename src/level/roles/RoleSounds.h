// SPDX-License-Identifier: MIT
#pragma once

#include "frame/MusicHelper.h"

namespace game {

/// Plays a one-shot sound of a fight by clip name (nothing when the level has no audio).
inline void PlayRoleSound(const char* name) {
  if (MusicHelper* music = MusicHelper::GetInstance()) music->PlayEffect(name);
}

}  // namespace game
