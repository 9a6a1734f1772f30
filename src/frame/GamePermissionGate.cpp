// SPDX-License-Identifier: MIT
#include "frame/GamePermissionGate.h"

#include "frame/CommonText.h"
#include "platform/core/Engine.h"

namespace game {

// Start hands over to the log-in scene at once, without waiting on anything.
void GamePermissionGate::Start() { engine::Engine::Instance().LoadScene(CommonText::GameLogin); }

}  // namespace game
