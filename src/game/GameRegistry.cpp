// SPDX-License-Identifier: MIT
#include "game/GameRegistry.h"

#include "data/UserMgr.h"
#include "frame/ActionCallBack.h"
#include "frame/DebugOverlay.h"
#include "frame/GamePermissionGate.h"
#include "frame/HotFillers.h"
#include "frame/LoadedObject.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/SceneCtr.h"
#include "frame/StartMgr.h"
#include "front/UIHeroFigure.h"
#include "level/player/GameUI.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/RoleControlBase.h"
#include "level/roles/RoleManage.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/RegisterInputComponents.h"
#include "platform/nav/RegisterNavComponents.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/store/Prefs.h"
#include "platform/tween/RegisterTweenComponents.h"
#include "platform/ui/RegisterUiComponents.h"

namespace game {
namespace {

// A new engine starts from a clean game: no open store, no profile in memory.
void ResetGameStatics() {
  engine::Prefs::Close();
  UserMgr::ResetProfile();
  ActionCallBack::Reset();
  LoadedObject::Reset();
  MusicHelper::m_Instance = nullptr;
  hot_Templates::isLinked = hot_Sprite::isLinked = hot_Audio::isLinked = false;
  StartMgr::Reset();
  PanelMgr::PanelPushed.Clear();
  test::SeenRoles = nullptr;
  GameUI::Instance = nullptr;
  PlayerCtr::GetInstance = nullptr;
  RoleManage::Inst = nullptr;
}

}  // namespace

void RegisterAllComponents(engine::ComponentRegistry& registry) {
  engine::Engine::AddResetHandler(&ResetGameStatics);
  engine::RegisterRenderComponents(registry);
  engine::RegisterTweenComponents(registry);
  engine::RegisterAudioComponents(registry);
  engine::RegisterAnimComponents(registry);
  engine::RegisterUiComponents(registry);
  engine::RegisterInputComponents(registry);
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterNavComponents(registry);

  registry.Register<hot_Templates>("hot_Templates");
  registry.Register<hot_Sprite>("hot_Sprite");
  registry.Register<hot_Audio>("hot_Audio");
  registry.Register<MusicHelper>("MusicHelper");
  registry.Register<StartMgr>("StartMgr");
  registry.Register<SceneCtr>("SceneCtr");
  registry.Register<test>("test");
  registry.Register<GamePermissionGate>("GamePermissionGate");
  registry.Register<GameUI>("GameUI");
  registry.Register<PlayerCtr>("PlayerCtr");
  registry.Register<RoleManage>("RoleManage");
  registry.Register<RoleControlBase>("RoleControlBase");
  // Front end: lobby, mode selection, hero roster.
  registry.Register<UIHeroFigure>("UIHeroFigure");
}

}  // namespace game
