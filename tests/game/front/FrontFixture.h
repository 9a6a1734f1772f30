// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "data/CsvCtr.h"
#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/SceneFixture.h"

namespace dusk::test {

/// The log-in scene with helpers to open one front-end panel on its own and read its controls.
class FrontTest : public LoginSceneFixture {
 protected:
  game::PanelMgr& stack() { return *game::StartMgr::Inst->panelMgr; }
  const game::CsvCtr& tables() { return *game::StartMgr::CsvCtr(); }
  game::LocalMgr& local() { return game::LocalMgr::GetInstance(); }

  /// Empties the stack and pushes a new panel of type P (steps a frame so it lays out).
  template <class P, class... Args>
  P* Open(Args&&... args) {
    while (stack().Count() > 0) stack().Pop();
    auto panel = std::make_unique<P>(std::forward<Args>(args)...);
    P* raw = panel.get();
    stack().Push(std::move(panel));
    StepFrames(1);
    return raw;
  }
  /// The top panel as P, or nullptr.
  template <class P>
  P* Top() {
    return dynamic_cast<P*>(stack().Top());
  }

  /// A hero record with nothing spent and at level 0, its current values its row's.
  game::UserData HeroRecord(int id, std::string name) {
    game::UserData hero;
    hero.ID = id;
    hero.Name = std::move(name);
    if (const game::HeroData* row = tables().GetHeroData(id)) {
      hero.HPMax = row->Hp;
      hero.Attack = row->Att;
      hero.AttackSP = row->AttSp;
    }
    return hero;
  }

  static engine::GameObject* Find(const std::string& path) {
    auto slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->FindPath(path.substr(slash + 1));
  }
  template <class T>
  static T* Get(const std::string& path) {
    engine::GameObject* go = Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  static std::string TextOf(const std::string& path) {
    auto* t = Get<engine::Text>(path);
    return t ? t->text() : "<no text " + path + ">";
  }
  static bool Usable(const std::string& path) {
    auto* s = Get<engine::Selectable>(path);
    return s && s->interactable();
  }
  static bool Active(const std::string& path) {
    engine::GameObject* go = Find(path);
    return go && go->activeInHierarchy();
  }
};

}  // namespace dusk::test
