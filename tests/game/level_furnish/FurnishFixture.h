// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "data/rows/RefreshData.h"
#include "game/level_player/LevelPlayerFixture.h"
#include "level/player/DaoJuFresh.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace dusk::test {

/// Stage 1 with hero 10001 standing at its start, on the road along the town's left edge, once
/// the loading panel has gone.
class FurnishLevel : public LevelPlayer {
 protected:
  void SetUp() override {
    LevelPlayer::SetUp();
    EnterLevel(Mode(), MapIndex());
    StepSeconds(3.1);
  }
  virtual game::StartGameMoShi Mode() const { return game::StartGameMoShi::ChuangGuan; }
  virtual int MapIndex() const { return 1; }

  /// A refresh point of the test's own at `at`, 3 x 3 like the maps' points, with its own row
  /// (ids, chance in percent, seconds between tries). A room point is shown when `show` is set.
  game::DaoJuFresh* Point(engine::Vec2 at, std::vector<int> ids, int chance, float seconds,
                          bool room = false, bool show = true) {
    rows_.push_back(game::RefreshData{99, std::move(ids), chance, seconds});
    engine::GameObject* go =
        engine::GameObject::Create("RefreshPoint_T" + std::to_string(rows_.size()));
    go->SetActive(false);
    go->SetLayer(engine::Layers::NameToLayer("Trigger"));
    go->transform().SetPosition({at.x, at.y, 0});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->size = {3, 3};
    box->isTrigger = true;
    go->AddComponent<engine::SpriteRenderer>();  // the marker, hidden once the point runs
    auto* point = go->AddComponent<game::DaoJuFresh>();
    point->ID = 99;
    point->IsRoom = room;
    point->Data = &rows_.back();
    if (show) go->SetActive(true);
    return point;
  }

  /// Puts the hero at `at` (its path agent too).
  void HeroTo(engine::Vec2 at) {
    hero->transform().SetPosition({at.x, at.y, 0});
    if (hero->Agent()) hero->Agent()->Warp(at);
  }

  /// Where the map puts the hero.
  engine::Vec2 StartPoint() const {
    return hero->CurrentScene->FindPath("PlayerInitPoint")->transform().position();
  }

  std::deque<game::RefreshData> rows_;
};

}  // namespace dusk::test
