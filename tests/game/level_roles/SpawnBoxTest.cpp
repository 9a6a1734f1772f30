// SPDX-License-Identifier: MIT
// Spawn boxes fill their points while the hero stands in them; room boxes refill by wall clock.
#include <gtest/gtest.h>

#include <vector>

#include "LevelRolesFixture.h"
#include "level/roles/VisualField.h"
#include "level/roles/ZombieInitBox.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace dusk::test {
namespace {

using game::ZombieInitBox;

// Checks how spawn boxes fill by counting the children that appear under their points. MakeBox
// builds the object, its points and its trigger, and each box test then steps time and compares
// Filled with the expected total. Ordinary boxes react to the hero standing in the trigger. The
// room box is driven by switching its object off and on and by advancing the clock, so its steps
// must run in the written order. The last test needs no box and watches a sight trigger through
// its callback.
class SpawnBox : public LevelRoles {
 protected:
  /// A box round `at` with `points` spawn points; its component is added last, as a template
  /// builds it, so it finds its points.
  ZombieInitBox* MakeBox(engine::Vec2 at, int points, float presence, bool room = false,
                         bool active = true) {
    engine::GameObject* go = engine::GameObject::Create("TestBox");
    go->SetActive(active);
    go->transform().SetPosition({at.x, at.y, 0});
    // Points stand one unit apart from x = -1.5, so four of them end at 1.5, within the box's half
    // width of 3.
    for (int i = 0; i < points; ++i)
      engine::GameObject::Create("Point" + std::to_string(i), go)
          ->transform()
          .SetLocalPosition({-1.5f + static_cast<float>(i), 0.8f, 0});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->size = {6, 4};
    box->isTrigger = true;
    auto* spawn = go->AddComponent<ZombieInitBox>();
    spawn->RefreshAllTime = presence;
    spawn->IsRoom = room;
    return spawn;
  }

  // Adds up the children of all points, so a total alone does not show how they are spread.
  static int Filled(const ZombieInitBox* box) {
    int n = 0;
    for (const auto& p : box->pointList) n += p->childCount();
    return n;
  }
};

TEST_F(SpawnBox, TheFirstVisitFillsAtOnceOneZombieASecond) {
  ZombieInitBox* box = MakeBox(HeroAt(), 4, 30);
  StepFrames(4);  // the hero's two colliders are found inside
  EXPECT_EQ(box->PlayerInNumber, 2);
  std::vector<int> counts;
  for (int s = 0; s < 5; ++s) {
    // Sampled before each step: the first count is taken at once, the fourth after three seconds,
    // and the fifth shows that filling stops at four.
    counts.push_back(Filled(box));
    StepSeconds(1);
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 4}));
  auto* zombie = box->pointList[0]->GetChild(0)->GetComponent<game::RoleControl>();
  ASSERT_NE(zombie, nullptr);
  EXPECT_TRUE(zombie->gameObject()->CompareTag(game::CommonText::Enemy));
  EXPECT_EQ(zombie->RoleJueSeID, 5001);
  EXPECT_EQ(zombie->gameObject()->name().rfind("5001-", 0), 0u);
}

TEST_F(SpawnBox, FullPointsStayFullAndAKilledZombieIsReplacedOnTheNextRun) {
  ZombieInitBox* box = MakeBox(HeroAt(), 3, 5);
  StepSeconds(3.2);
  ASSERT_EQ(Filled(box), 3);
  StepSeconds(5);  // a run over full points makes nothing
  EXPECT_EQ(Filled(box), 3);
  auto* zombie = box->pointList[1]->GetChild(0)->GetComponent<game::RoleControl>();
  zombie->EnemyHit(nullptr, 1000);
  StepSeconds(1.5);  // its fall is over
  ASSERT_EQ(box->pointList[1]->childCount(), 0);
  // Waiting a full period spans the start of the next run wherever in the cycle the zombie fell.
  StepSeconds(box->RefreshAllTime);
  EXPECT_EQ(Filled(box), 3);
}

TEST_F(SpawnBox, OneOfTheHerosCollidersInsideCountsOneAndStartsNothing) {
  // With a presence time of 0, an empty box cannot be blamed on too short a wait.
  ZombieInitBox* box = MakeBox({HeroAt().x + 20, HeroAt().y}, 2, 0);
  StepFrames(3);
  engine::Collider2D* feet = hero->gameObject()->GetComponent<engine::CapsuleCollider2D>();
  ASSERT_NE(feet, nullptr);
  // Switched off before the hero is moved in, so the box meets just one of the two colliders
  // counted in the first test.
  feet->SetEnabled(false);
  Put(hero->gameObject(), box->transform().position());
  StepSeconds(2);
  EXPECT_EQ(box->PlayerInNumber, 1);
  EXPECT_EQ(Filled(box), 0);
}

TEST_F(SpawnBox, ARoomBoxRefillsOnEntryOnlyAfterItsAbsenceTime) {
  ZombieInitBox* box = MakeBox({HeroAt().x + 20, HeroAt().y}, 2, 60, true, false);
  engine::GameObject* room = box->gameObject();
  room->SetActive(true);  // first entry: always
  StepSeconds(2.2);
  ASSERT_EQ(Filled(box), 2);
  // Emptying the points makes a later refill visible, as full points would read 2 either way.
  for (const auto& p : box->pointList) engine::Destroy(p->GetChild(0));
  room->SetActive(false);
  StepFrames(1);
  engine::Clock::Advance(50);
  room->SetActive(true);
  StepSeconds(2.2);
  EXPECT_EQ(Filled(box), 0) << "left 50 s ago";
  room->SetActive(false);  // no refill this time: the old stamp stays
  // 50 + 15 = 65 s passes the 60 s limit. Had the second departure set a new stamp, only these 15
  // s would count and the box would stay empty.
  engine::Clock::Advance(15);
  room->SetActive(true);
  StepSeconds(2.2);
  EXPECT_EQ(Filled(box), 2) << "65 s since the room was left after its refill";
}

TEST_F(LevelRoles, TheSightRelayPassesOnlyHeroSurvivorsAndZombies) {
  engine::GameObject* eye = engine::GameObject::Create("Eye");
  eye->transform().SetPosition({HeroAt().x + 30, HeroAt().y, 0});
  eye->AddComponent<engine::Rigidbody2D>();
  auto* circle = eye->AddComponent<engine::CircleCollider2D>();
  circle->isTrigger = true;
  circle->radius = 2;
  auto* relay = eye->AddComponent<game::VisualField>();
  std::vector<std::string> seen;
  relay->VisualFieldAction.Add(this, [&seen](engine::Collider2D* c, bool in) {
    seen.push_back((in ? "+" : "-") + c->gameObject()->tag());
  });
  for (const char* tag : {"Enemy", "Untagged", "Weapon"}) {
    engine::GameObject* other = engine::GameObject::Create(tag);
    other->SetTag(tag);
    // All three lie in the eye's circle, so the tag alone decides which is reported.
    other->transform().SetPosition(eye->transform().position());
    other->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
  }
  StepFrames(3);
  // Comparing the whole list also rules out a repeated entry or an early exit.
  EXPECT_EQ(seen, (std::vector<std::string>{"+Enemy"}));
}

}  // namespace
}  // namespace dusk::test
