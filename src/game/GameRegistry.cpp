// SPDX-License-Identifier: MIT
#include "game/GameRegistry.h"

#include "data/UserMgr.h"
#include "frame/ActionCallBack.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/store/Prefs.h"
#include "platform/tween/RegisterTweenComponents.h"

namespace game {
namespace {

// A new engine starts from a clean game: no open store, no profile in memory.
void ResetGameStatics() {
  engine::Prefs::Close();
  UserMgr::ResetProfile();
  ActionCallBack::Reset();
}

}  // namespace

void RegisterAllComponents(engine::ComponentRegistry& registry) {
  engine::Engine::AddResetHandler(&ResetGameStatics);
  engine::RegisterRenderComponents(registry);
  engine::RegisterTweenComponents(registry);
}

}  // namespace game
