// SPDX-License-Identifier: MIT
// The move counts the physics reads to know that nothing on a layer moved: a move counts on the
// layers of the colliders the object carries (itself or below it), also after it is re-parented,
// and on no other layer.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using engine::GameObject;

TEST_F(EngineFixture, MovesCountOnTheLayersOfTheCollidersAnObjectCarries) {
  const unsigned enemy = engine::Layers::GetMask({"Enemy"});
  const unsigned npc = engine::Layers::GetMask({"Npc"});
  GameObject* zombie = MakeObject("Zombie", {0, 0});  // no collider of its own
  AddCircle(MakeObject("Hit", {0, 0}, "Enemy", "Untagged", zombie), 0.3f);
  GameObject* lamp = MakeObject("Lamp", {4, 0}, "Enemy");  // on the layer, but no collider
  GameObject* carrier = MakeObject("Carrier", {8, 0});
  StepFrames(1);

  struct Move {
    const char* what;
    GameObject* go;
    bool countsOnEnemy;
  };
  for (const Move& m : {Move{"an object without colliders", lamp, false},
                        Move{"the parent of a collider", zombie, true},
                        Move{"the collider's own object", zombie->FindPath("Hit"), true},
                        Move{"an unrelated parent", carrier, false}}) {
    const auto enemyBefore = GameObject::MovesOn(enemy), npcBefore = GameObject::MovesOn(npc);
    m.go->transform().Translate({0.5f, 0, 0});
    EXPECT_EQ(GameObject::MovesOn(enemy) != enemyBefore, m.countsOnEnemy) << m.what;
    EXPECT_EQ(GameObject::MovesOn(npc), npcBefore) << m.what;
  }

  // Carried off by another object, the collider's layer comes along.
  zombie->SetParent(carrier);
  const auto before = GameObject::MovesOn(enemy);
  carrier->transform().Translate({0.5f, 0, 0});
  EXPECT_NE(GameObject::MovesOn(enemy), before);

  // The explicit sync writes the move: a query right after sees the collider where it is.
  engine::Physics2D::SyncMovedTransforms(enemy);
  const engine::Vec2 at = zombie->FindPath("Hit")->transform().position();
  EXPECT_EQ(engine::Physics2D::OverlapCircleAll(at, 0.05f, enemy).size(), 1u);
}

}  // namespace
}  // namespace dusk::test
