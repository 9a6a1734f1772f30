// SPDX-License-Identifier: MIT
// What lies on the ground draws under whoever stands on it: the ground tiles, then the signs
// painted on the tutorial's road, then blood marks and items, then shadows, then the figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "LevelPlayerFixture.h"
#include "frame/CommonText.h"
#include "level/player/Weapon.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/render/Renderer.h"

namespace dusk::test {
namespace {

// The draw order sorts by sorting layer, then sorting order; depth and creation only break ties.
using Key = std::pair<int, int>;

// Stands a hero, a survivor and a zombie on one of the tutorial's signs beside an item and a blood
// mark, and gathers the sort keys of their enabled renderers into five groups. Each group's
// highest key must lie below the next group's lowest, so checking neighbours settles the order of
// all five.
struct Drawn {
  Key key;
  std::string name;
  // Pairs compare by layer first and by order only within a layer: {1, 50} draws below {2, 0}.
  bool operator<(const Drawn& o) const { return key < o.key; }
};

struct Band {
  const char* what;
  std::vector<Drawn> drawn = {};
  void Add(engine::GameObject* go) {
    // This ends Add only, not the test, and names the group whose object was not found.
    ASSERT_NE(go, nullptr) << what;
    for (engine::Renderer* r : go->GetComponentsInChildren<engine::Renderer>())
      if (r->isActiveAndEnabled())
        drawn.push_back({{r->sortingLayer(), r->sortingOrder()}, r->gameObject()->name()});
  }
  // Lowest and Highest need at least one entry, since on an empty list there is no element to
  // refer to.
  const Drawn& Lowest() const { return *std::min_element(drawn.begin(), drawn.end()); }
  const Drawn& Highest() const { return *std::max_element(drawn.begin(), drawn.end()); }
};

TEST_F(LevelPlayer, WhatLiesOnTheGroundDrawsUnderTheFiguresStandingOnIt) {
  EnterLevel(game::StartGameMoShi::JiaoCheng, 0);
  engine::GameObject* map = hero->CurrentScene.get();
  ASSERT_NE(map, nullptr);
  const engine::Vec3 at = map->FindPath("Decor/SignEnd_1")->transform().position();

  auto role = [&](const char* name, const std::string& tag, int id) {
    engine::GameObject* go = Make(name);
    game::RoleControl::Of(go)->SetRoleTagAndLayer(tag, id);
    go->transform().SetPosition(at);
    return go;
  };
  std::vector<engine::GameObject*> figures = {hero->gameObject(),
                                              role("1000", game::CommonText::Npc, 1000),
                                              role("5001-0", game::CommonText::Enemy, 5001)};
  engine::GameObject* item = Make("WeaponDaoJu");
  ASSERT_NE(item->GetComponent<game::Weapon>(), nullptr);
  item->GetComponent<game::Weapon>()->SetDaoJuId(6);
  item->transform().SetPosition(at);
  const auto mark = engine::Resources::LoadTemplate("Role/Xue");
  ASSERT_NE(mark, nullptr);
  engine::GameObject* blood = engine::Instantiate(*mark);
  blood->transform().SetPosition(at);
  // The new objects get two frames to start before their renderers are read.
  StepFrames(2);

  Band ground{"ground"}, signs{"signs"}, lying{"blood and items"}, shadows{"shadows"},
      bodies{"figures"};
  ground.Add(map->FindPath("Ground"));
  // The name must begin with "Sign": SignEnd_1 counts, a name with the word further in does not.
  for (auto& child : map->FindPath("Decor")->children())
    if (child->name().rfind("Sign", 0) == 0) signs.Add(child.get());
  ASSERT_GE(signs.drawn.size(), 9u) << "the lessons' signs";
  lying.Add(item);
  lying.Add(blood);
  for (engine::GameObject* go : figures) {
    // Shadow and body go into separate groups across all figures, so one figure's shadow may not
    // cover another's body either.
    shadows.Add(go->FindPath("YingZi"));
    bodies.Add(go->FindPath("Body"));
  }

  const Band* order[] = {&ground, &signs, &lying, &shadows, &bodies};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    const Drawn& below = order[i - 1]->Highest();
    const Drawn& above = order[i]->Lowest();
    // Equal keys fail too, because a tie would leave the order to depth and creation.
    EXPECT_LT(below.key, above.key)
        << order[i - 1]->what << " (" << below.name << ") must draw under " << order[i]->what
        << " (" << above.name << ")";
  }
}

}  // namespace
}  // namespace dusk::test
