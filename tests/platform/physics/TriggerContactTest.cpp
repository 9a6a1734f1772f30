// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <ostream>

#include "PhysicsTestKit.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using engine::GameObject;
using engine::Vec2;

// Checks that a trigger's enter and exit calls stay in balance however a contact begins or ends.
// The first fixture places a 3 × 3 trigger box at the origin and a hero with two colliders outside
// it, each with a counter; tests move the hero in, then walk, disable, destroy or filter it out
// and read the counts. The second fixture gives a hero a round trigger and watches a zombie that
// loses its body. Many contact changes need frames to be stepped before the counts are read, and
// the number of frames is part of each test.
class TriggerContacts : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    box = MakeTriggerBox({0, 0}, {3, 3});
    hero = MakeHero({-6, 0});
    heroCounter = hero->AddComponent<ContactCounter>();
    // The counter looks at the tag of the other object, so with the default "Player" it would
    // never count the box.
    heroCounter->tag = "Untagged";  // the box is untagged
    StepFrames(2);
  }
  ContactCounter& boxCounter() { return *box->GetComponent<ContactCounter>(); }
  // Sets the position in one jump and nothing is passed on the way; the frames that follow give
  // the contacts time to begin or end.
  void WalkHeroTo(Vec2 p) {
    hero->transform().SetPosition({p.x, p.y, 0});
    StepFrames(3);
  }

  GameObject* box = nullptr;
  GameObject* hero = nullptr;
  ContactCounter* heroCounter = nullptr;
};

// The ways to end a contact; each must give the same counts in the test below.
enum class Leave { WalkOut, DeactivateHero, DestroyHero, DisableColliders, DeactivateBox };

struct LeaveCase {
  const char* name;
  Leave how;
  // CTest and failure messages show the case by its name.
  friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

// Joins the scene of the fixture above with a parameter, so the scene is built afresh for each way
// of leaving.
class TriggerLeave : public TriggerContacts, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeave, HeroWithTwoCollidersCountsTwoInsideAndNoneAfterLeaving) {
  WalkHeroTo({0, 0});
  ASSERT_EQ(boxCounter().inside, 2) << "each of the hero's colliders is a contact";
  EXPECT_EQ(heroCounter->inside, 2) << "the body's object hears both of its colliders";

  switch (GetParam().how) {
    case Leave::WalkOut:
      WalkHeroTo({6, 0});
      break;
    case Leave::DeactivateHero:
      hero->SetActive(false);
      break;
    case Leave::DestroyHero:
      engine::Destroy(hero);
      // The destroyed hero is given a frame to go, and the shared check below comes after two
      // more.
      StepFrames(1);
      break;
    case Leave::DisableColliders:
      // Asking for the base type returns both the capsule and the box; leaving either on would
      // keep one contact alive.
      for (auto* c : hero->GetComponents<engine::Collider2D>()) c->SetEnabled(false);
      break;
    case Leave::DeactivateBox:
      // Here the listener itself is switched off, and its counter must still hear both exits.
      box->SetActive(false);
      break;
  }
  StepFrames(2);

  EXPECT_EQ(boxCounter().inside, 0);
  EXPECT_EQ(boxCounter().enters, 2);
  EXPECT_EQ(boxCounter().exits, 2);
  // `lowest` records the smallest count seen after an exit, so it would be negative if an exit had
  // come without its enter.
  EXPECT_EQ(boxCounter().lowest, 0) << "never an exit before its enter";
  // The hero's counter is destroyed along with the hero, so the pointer must not be read in that
  // case.
  if (GetParam().how != Leave::DestroyHero) {
    EXPECT_EQ(heroCounter->inside, 0);
  }
}

// The last argument names each test after its case; GoogleTest requires such names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeave,
                         ::testing::Values(LeaveCase{"WalkOut", Leave::WalkOut},
                                           LeaveCase{"DeactivateHero", Leave::DeactivateHero},
                                           LeaveCase{"DestroyHero", Leave::DestroyHero},
                                           LeaveCase{"DisableColliders", Leave::DisableColliders},
                                           LeaveCase{"DeactivateBox", Leave::DeactivateBox}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerContacts, ComingBackAfterDeactivationCountsTwoAgain) {
  WalkHeroTo({0, 0});
  hero->SetActive(false);
  StepFrames(2);
  hero->SetActive(true);
  StepFrames(2);
  EXPECT_EQ(boxCounter().inside, 2);
  // Two enters from the first visit and two after the return; the exits in between bring `inside`
  // back to 2, not 4.
  EXPECT_EQ(boxCounter().enters, 4);
}

TEST_F(TriggerContacts, OneColliderSwitchedOffLeavesOneContact) {
  WalkHeroTo({0, 0});
  hero->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
  // Read before any frame is stepped, so the exit has to be delivered while the collider is being
  // switched off.
  EXPECT_EQ(boxCounter().inside, 1) << "the exit comes at once";
  StepFrames(2);
  EXPECT_EQ(boxCounter().inside, 1);
  hero->GetComponent<engine::BoxCollider2D>()->SetEnabled(true);
  StepFrames(2);
  EXPECT_EQ(boxCounter().inside, 2);
}

TEST_F(TriggerContacts, HalfInsideCountsOne) {
  // Only the upper capsule reaches into the box from below; the low box collider stays out.
  WalkHeroTo({0, -2.0f});
  // The box's lower edge is at -1.5. The capsule's top is at -2 + 0.6 = -1.4, just inside, while
  // the low collider's top is at -2 - 0.4 + 0.2 = -2.2.
  EXPECT_EQ(boxCounter().inside, 1);
}

TEST_F(TriggerContacts, CallbackThatDeactivatesTheBodyKeepsCountsBalanced) {
  // The counter adds the contact before it calls this, so exits caused by the deactivation find a
  // count to take down.
  boxCounter().onEnter = [this](engine::Collider2D&) { hero->SetActive(false); };
  WalkHeroTo({0, 0});
  StepFrames(2);
  EXPECT_EQ(boxCounter().inside, 0);
  // Enters are compared with exits and not with a number, since the hero may go before its second
  // collider is reported.
  EXPECT_EQ(boxCounter().enters, boxCounter().exits);
  EXPECT_EQ(boxCounter().lowest, 0);
}

TEST_F(TriggerContacts, ChildColliderJoinsTheAncestorBodyAndBothObjectsHear) {
  auto* root = MakeObject("Walker", {-6, 4});
  root->AddComponent<engine::Rigidbody2D>();
  auto* rootCounter = root->AddComponent<ContactCounter>();
  auto* feet = MakeObject("Feet", {-6, 4}, "Player", "Player", root);
  auto* feetCollider = AddCircle(feet, 0.3f);
  auto* feetCounter = feet->AddComponent<ContactCounter>();
  StepFrames(1);
  // The collider's own object has no body, so it has to attach to the one on its parent.
  EXPECT_EQ(feetCollider->attachedRigidbody(), root->GetComponent<engine::Rigidbody2D>());

  root->transform().SetPosition({0, 0, 0});
  StepFrames(2);
  EXPECT_EQ(boxCounter().inside, 1);
  // The box is told of the object that holds the collider, not of the one that holds the body.
  EXPECT_EQ(boxCounter().log.back(), "enter Feet");
  // Both listeners are checked by their logs: they count "Player" tags, and the box is untagged,
  // so their counts stay at 0.
  EXPECT_EQ(feetCounter->log, std::vector<std::string>{"enter Box"});
  EXPECT_EQ(rootCounter->log, std::vector<std::string>{"enter Box"});
}

TEST_F(TriggerContacts, IgnoredLayerPairGivesNoCallsUntilJoinedAgain) {
  int player = engine::Layers::NameToLayer("Player");
  int trigger = engine::Layers::NameToLayer("Trigger");
  engine::Physics2D::IgnoreLayerCollision(player, trigger);
  // The layers are asked for in the opposite order, because the setting belongs to the pair.
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(trigger, player));
  WalkHeroTo({0, 0});
  EXPECT_EQ(boxCounter().inside, 0);

  // The hero already stands in the box and does not move again, so lifting the rule alone has to
  // bring the contacts about.
  engine::Physics2D::IgnoreLayerCollision(player, trigger, false);
  StepFrames(4);  // new pairs are found at the end of one step and touch in the next
  EXPECT_EQ(boxCounter().inside, 2);
}

TEST_F(TriggerContacts, ChangingTheLayerToAnIgnoredOneEndsTheContacts) {
  WalkHeroTo({0, 0});
  // The hero is still on the Player layer, so this rule touches nothing until its layer changes
  // below.
  engine::Physics2D::IgnoreLayerCollision(engine::Layers::NameToLayer("Enemy"),
                                          engine::Layers::NameToLayer("Trigger"));
  hero->SetLayer(engine::Layers::NameToLayer("Enemy"));
  StepFrames(2);
  EXPECT_EQ(boxCounter().inside, 0);
  EXPECT_EQ(boxCounter().exits, 2);
}

TEST_F(TriggerContacts, AContactMaskLeavesOtherLayersOutAndLetsThemInAgain) {
  auto* mask = box->GetComponent<engine::BoxCollider2D>();
  mask->contactMask = engine::Layers::GetMask({"Enemy"});
  WalkHeroTo({0, 0});
  EXPECT_EQ(boxCounter().inside, 0) << "the hero is on the Player layer";

  // The hero stands still here, so widening the mask has to start the contacts without any
  // movement.
  mask->contactMask = engine::Layers::GetMask({"Enemy", "Player"});
  StepFrames(4);
  EXPECT_EQ(boxCounter().inside, 2);

  mask->contactMask = engine::Layers::GetMask({"Enemy"});
  StepFrames(2);
  EXPECT_EQ(boxCounter().inside, 0);
  EXPECT_EQ(boxCounter().exits, 2) << "narrowing the mask ends the contacts with exits";
  EXPECT_EQ(boxCounter().lowest, 0);

  // The hero's own side counts too: a hero that touches only Enemy never meets the box.
  mask->contactMask = ~0u;
  // Both sides must accept each other: the box takes every layer again, but the hero's colliders
  // take only Enemy and the box is on Trigger.
  for (auto* c : hero->GetComponents<engine::Collider2D>())
    c->contactMask = engine::Layers::GetMask({"Enemy"});
  StepFrames(4);
  EXPECT_EQ(boxCounter().inside, 0);
}

// A zombie loses its body when it is set up; its colliders become static and keep moving with
// the object (the navigation agent moves it by its transform).
class BodylessMover : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto* hero = MakeObject("Hero", {0, 0}, "Player", "Player");
    hero->AddComponent<engine::Rigidbody2D>();
    // The trigger is on a child of the hero, so it belongs to the hero's body, and its counter
    // looks for objects tagged "Enemy".
    auto* sightObject = MakeObject("VisualField", {0, 0}, "Player", "Untagged", hero);
    sight = AddCircle(sightObject, 3, true);
    seen = sightObject->AddComponent<ContactCounter>();
    seen->tag = "Enemy";
    zombie = MakeObject("Zombie", {2, 0}, "Enemy", "Enemy");
    zombie->AddComponent<engine::Rigidbody2D>();
    AddCircle(zombie, 0.4f);
    // The zombie at x = 2 is within the radius of 3, so the tests start with one contact.
    StepFrames(2);
  }
  engine::CircleCollider2D* sight = nullptr;
  ContactCounter* seen = nullptr;
  GameObject* zombie = nullptr;
};

TEST_F(BodylessMover, DestroyingTheBodyKeepsTheContactWithoutCalls) {
  ASSERT_EQ(seen->inside, 1);
  // Only the component is destroyed; the zombie and its collider stay, and the change to a static
  // collider must not show as an exit and a new enter.
  engine::Destroy(zombie->GetComponent<engine::Rigidbody2D>());
  StepFrames(3);
  EXPECT_EQ(seen->inside, 1);
  EXPECT_EQ(seen->enters, 1);
  EXPECT_EQ(seen->exits, 0);
  EXPECT_EQ(zombie->GetComponent<engine::Collider2D>()->attachedRigidbody(), nullptr);

  // At x = 10 the zombie's nearest edge is 9.6 from the centre, far outside the radius of 3.
  zombie->transform().SetPosition({10, 0, 0});
  StepFrames(2);
  EXPECT_EQ(seen->inside, 0) << "a static collider moved out of a resting body's trigger";
  // The point (1, 1) is about 1.41 from the centre, so the zombie is back inside and has to be
  // counted again.
  zombie->transform().SetPosition({1, 1, 0});
  StepFrames(2);
  EXPECT_EQ(seen->inside, 1);
}

TEST_F(BodylessMover, ReshapingATriggerKeepsContactsThatStillTouch) {
  // The larger circle still holds the zombie, so the change of shape must pass without any call.
  sight->radius = 5;
  StepFrames(2);
  EXPECT_EQ(seen->enters, 1);
  EXPECT_EQ(seen->exits, 0);
  // The zombie begins at 2 - 0.4 = 1.6, beyond the new radius of 1, so this time the change must
  // end the contact with one exit.
  sight->radius = 1;
  StepFrames(2);
  EXPECT_EQ(seen->inside, 0);
  EXPECT_EQ(seen->exits, 1);
}

}  // namespace
}  // namespace dusk::test
