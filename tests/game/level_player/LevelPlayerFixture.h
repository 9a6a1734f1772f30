// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "data/UserMgr.h"
#include "frame/GameEnums.h"
#include "frame/LoadedObject.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UISceneLoading.h"
#include "level/player/GameUI.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/RoleControl.h"
#include "level/roles/RoleManage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/nav/NavAgent.h"
#include "support/SceneFixture.h"

namespace dusk::test {

/// The level types by name and their statics cleared, as the game registry does.
inline void RegisterLevelTypes(engine::ComponentRegistry& r) {
  game::GameUI::Instance = nullptr;
  game::PlayerCtr::GetInstance = nullptr;
  game::RoleManage::Inst = nullptr;
  r.Register<game::GameUI>("GameUI");
  r.Register<game::PlayerCtr>("PlayerCtr");
  r.Register<game::RoleManage>("RoleManage");
  r.Register<game::RoleControl>("RoleControl");
}

/// The level scene entered from the log-in scene with hero 10001, as the mode selection leaves
/// it: the loading panel on the stack, the mode and map index set on the main manager.
class LevelPlayer : public LoginSceneFixture {
 protected:
  void SetUp() override {
    LoginSceneFixture::SetUp();
    RegisterLevelTypes(engine().registry());
    game::UserMgr::ChuShiHuaUser(10001);
    while (stack().Count()) stack().Pop();
    StepFrames(1);
  }

  game::PanelMgr& stack() { return *game::StartMgr::Inst->panelMgr; }

  /// Loads the level and runs its first two frames: the HUD makes the hero, which places its
  /// first map and starts.
  void EnterLevel(game::StartGameMoShi mode, int index = 3) {
    game::StartMgr::Inst->SetCurrentMoShi(static_cast<int>(mode));
    game::StartMgr::Inst->GameSceenIndex = index;
    stack().Push(std::make_unique<game::UISceneLoading>());
    ASSERT_TRUE(engine().LoadSceneNow("TileMapScene"));
    StepFrames(2);
    hero = game::PlayerCtr::GetInstance;
    ASSERT_NE(hero, nullptr);
    hud = game::GameUI::Instance;
    ASSERT_NE(hud, nullptr);
  }

  /// A plain band entry with `maxHp` hit points, joined to the band.
  game::RoleControl* AddMember(const std::string& name, float maxHp) {
    auto* member = engine::GameObject::Create(name)->AddComponent<game::RoleControl>();
    member->MaxHp = member->HP = maxHp;
    member->isEnable = true;
    hero->addPeoPle(member);
    return member;
  }

  engine::Vec2 HeroAt() const { return hero->transform().position(); }

  /// An object from the template `name` (a bare object, and a failure, when there is none).
  static engine::GameObject* Make(const std::string& name) {
    const engine::Template* t = game::LoadedObject::getObject(name);
    EXPECT_NE(t, nullptr) << name;
    return t ? engine::Instantiate(*t) : engine::GameObject::Create(name);
  }

  /// Moves an object to `at`, its path agent too.
  static void Put(engine::GameObject* go, engine::Vec2 at) {
    go->transform().SetPosition({at.x, at.y, 0});
    if (auto* agent = go->GetComponent<engine::NavAgent>()) agent->Warp(at);
  }

  game::PlayerCtr* hero = nullptr;
  game::GameUI* hud = nullptr;
};

}  // namespace dusk::test
