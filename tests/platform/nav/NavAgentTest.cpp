// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <ostream>

#include "NavTestKit.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using engine::GameObject;
using engine::NavAgent;
using engine::Vec2;

// Selects whether a test agent moves by its transform alone or through a Rigidbody2D.
enum class Mover { Transform, Body };

class NavAgents : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto& nav = engine().Service<engine::NavSystem>();
    // The fixture's address is the owner key; a test that wants the mesh gone clears it with the
    // same key.
    nav.SetActiveMesh(this, nav.GetOrBuild("Yard", Yard::Source()));
  }

  NavAgent* MakeAgent(Vec2 at, Mover mover = Mover::Transform) {
    auto* go = GameObject::Create("Agent");
    go->transform().SetPosition({at.x, at.y, 0});
    // The body and collider are added before the NavAgent, so both are already there when the
    // agent joins the object.
    if (mover == Mover::Body) {
      go->AddComponent<engine::Rigidbody2D>();
      go->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
    }
    auto* agent = go->AddComponent<NavAgent>();
    agent->maxSpeed = 4;
    // Arrivals are counted and not just flagged, so a test can catch an event that fires twice.
    agent->OnDestinationReached.Add(this, [this] { ++reached; });
    return agent;
  }
  static Vec2 Where(NavAgent* a) { return a->transform().position(); }

  // Steps frame by frame (at most `seconds`) until `done`; records the walk.
  template <class Done>
  void Walk(NavAgent* a, float seconds, Done done) {
    Vec2 last = Where(a);
    // Sixty frames make a second. The condition is checked before each step, so nothing moves if
    // it already holds.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
      StepFrames(1);
      Vec2 now = Where(a);
      // Adding up the hops of single frames gives the length of the route walked, detours
      // included, and not just the distance from start to end.
      travelled += Vec2::Distance(last, now);
      lowestClearance = std::min(lowestClearance, Yard::Clearance(now));
      last = now;
    }
  }

  // These carry on across several Walk calls in one test; frames stepped outside Walk add nothing
  // to the distance or the clearance.
  int reached = 0;
  float travelled = 0;
  // Starts high so that the first recorded frame replaces it.
  float lowestClearance = 100;
};

struct ArrivalCase {
  const char* name;
  Mover mover;
  float stoppingDistance;
  // CTest and failure messages show the case by its name.
  friend void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }
};

class NavArrival : public NavAgents, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(NavArrival, WalksRoundTheBlockAndStopsAtItsStoppingDistanceOnce) {
  auto* agent = MakeAgent({4, 6}, GetParam().mover);
  agent->stoppingDistance = GetParam().stoppingDistance;
  // The goal is 12 units away in a straight line, but the block stands between.
  const Vec2 goal{16, 6};
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_TRUE(agent->isMoving());
  // More than the straight 12, so the distance is measured along the path round the block.
  EXPECT_GT(agent->remainingDistance(), 15);
  // Ten seconds at speed 4 allow 40 units, far more than the walk needs, so the limit only ends a
  // walk that fails.
  Walk(agent, 10, [&] { return reached > 0; });

  ASSERT_EQ(reached, 1);
  float left = Vec2::Distance(Where(agent), goal);
  EXPECT_NEAR(left, GetParam().stoppingDistance, 0.02f);
  // The full route is a little over 15.3 and stopping early shortens it: for a stopping distance
  // of 1.5 the limit is 14.8.
  EXPECT_LT(travelled, 16.3f - GetParam().stoppingDistance) << "the short way round";
  EXPECT_GT(lowestClearance, 0.2f) << "kept clear of the block and the outline";
  EXPECT_FALSE(agent->isMoving());

  // The condition is never true, so this steps the whole extra second to catch a second arrival or
  // a drift.
  Walk(agent, 1, [] { return false; });
  EXPECT_EQ(reached, 1) << "once per destination";
  EXPECT_NEAR(Vec2::Distance(Where(agent), goal), left, 0.01f) << "and it stays";
}

// The last argument turns each case's name into the test's name, so the names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Movers, NavArrival,
                         ::testing::Values(ArrivalCase{"TransformNoStop", Mover::Transform, 0},
                                           ArrivalCase{"TransformHalf", Mover::Transform, 0.5f},
                                           ArrivalCase{"BodyOneAndAHalf", Mover::Body, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavAgents, MaxSpeedZeroStandsStillUntilGivenSpeed) {
  auto* agent = MakeAgent({4, 6}, Mover::Body);
  agent->maxSpeed = 0;
  // Planning succeeds even at speed 0: the agent holds a path but does not count as moving.
  ASSERT_TRUE(agent->SetDestination({16, 6}));
  EXPECT_FALSE(agent->isMoving());
  StepSeconds(2);
  EXPECT_EQ(Where(agent), Vec2(4, 6));
  EXPECT_EQ(agent->velocity(), Vec2(0, 0));
  EXPECT_EQ(reached, 0);
  EXPECT_TRUE(agent->hasPath());

  // The destination is not set again; the agent must take up the new speed on the path it kept.
  agent->maxSpeed = 4;
  StepSeconds(1);
  // One second at 4 covers at most 4 units along a path that bends, so the straight distance is
  // only asked to pass 3.
  EXPECT_GT(Vec2::Distance(Where(agent), {4, 6}), 3);
}

TEST_F(NavAgents, ADestinationWithinReachArrivesWithoutWalking) {
  auto* agent = MakeAgent({2, 2});
  agent->stoppingDistance = 0.5f;
  // The goal is 0.3 away, inside the stopping distance of 0.5, so the arrival is reported without
  // a step being taken.
  ASSERT_TRUE(agent->SetDestination({2.3f, 2}));
  EXPECT_FALSE(agent->isMoving());
  StepFrames(2);
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(Where(agent), Vec2(2, 2));
}

TEST_F(NavAgents, TheSameDestinationAgainAfterArrivingIsANewWalk) {
  auto* agent = MakeAgent({2, 2});
  agent->SetDestination({5, 2});
  Walk(agent, 3, [&] { return reached > 0; });
  ASSERT_EQ(reached, 1);
  // The agent already stands there, yet the call counts as a new order and brings a second
  // arrival.
  EXPECT_TRUE(agent->SetDestination({5, 2})) << "already there: nothing to walk";
  StepFrames(2);
  EXPECT_EQ(reached, 2);

  agent->transform().SetPosition({2, 3, 0});  // the joystick took it away
  ASSERT_TRUE(agent->SetDestination({5, 2}));
  EXPECT_TRUE(agent->isMoving());
  // Two arrivals are already counted, so the walk has to wait for the third.
  Walk(agent, 3, [&] { return reached > 2; });
  EXPECT_EQ(reached, 3);
  EXPECT_LT(Vec2::Distance(Where(agent), {5, 2}), 0.02f);
  // While on its way, setting the same destination again does not restart anything.
  agent->SetDestination({2, 2});
  // Three frames at speed 4 cover about 0.2 of the 3 units, so the agent is surely still on its
  // way.
  StepFrames(3);
  EXPECT_TRUE(agent->SetDestination({2, 2}));
  EXPECT_TRUE(agent->isMoving());
}

struct OffMeshCase {
  const char* name;
  Vec2 goal;
  // For example, the block's right side is at x = 12, and 12 + 0.4 = 12.4.
  Vec2 expected;  // the nearest point an agent of radius 0.4 can stand on
  // CTest and failure messages show the case by its name.
  friend void PrintTo(const OffMeshCase& c, std::ostream* os) { *os << c.name; }
};

class NavOffMesh : public NavAgents, public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(NavOffMesh, LeadsToTheNearestReachablePoint) {
  auto* agent = MakeAgent({4, 6});
  ASSERT_TRUE(agent->SetDestination(GetParam().goal));
  // The arrival event must still fire although the requested point itself can never be reached.
  Walk(agent, 10, [&] { return reached > 0; });
  ASSERT_EQ(reached, 1);
  EXPECT_LT(Vec2::Distance(Where(agent), GetParam().expected), 0.15f)
      << Where(agent).x << ", " << Where(agent).y;
  EXPECT_GT(lowestClearance, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Goals, NavOffMesh,
                         ::testing::Values(OffMeshCase{"InsideTheBlock", {11.5f, 6}, {12.4f, 6}},
                                           OffMeshCase{"BeyondTheOutline", {25, 3}, {19.6f, 3}},
                                           OffMeshCase{"BelowTheYard", {2, -5}, {2, 0.4f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shoves its body along, harder than any walker.
struct Bulldozer : engine::Component {
  // Set again on every fixed step, so contacts cannot slow the body for long.
  Vec2 push;
  void FixedUpdate() override {
    gameObject()->GetComponent<engine::Rigidbody2D>()->SetVelocity(push);
  }
};

// Moves its object straight on, as the joystick does.
struct Drifter : engine::Component {
  // A distance per fixed step, not a speed.
  Vec2 step;
  // Writes the transform directly, so nothing but the agent itself can keep the object on the
  // mesh.
  void FixedUpdate() override { transform().Translate({step.x, step.y, 0}); }
};

TEST_F(NavAgents, PushedOrDraggedAgentsStayOnTheWalkableArea) {
  auto* pushed = MakeAgent({2, 6}, Mover::Body);
  auto* dozer = GameObject::Create("Dozer");
  // The dozer starts 3 units to the right; with radii of 1 and 0.3 they touch after it has moved
  // 1.7.
  dozer->transform().SetPosition({5, 6, 0});
  auto* rb = dozer->AddComponent<engine::Rigidbody2D>();
  // The large mass lets it shove the agent without being held back much.
  rb->mass = 100;
  dozer->AddComponent<engine::CircleCollider2D>()->radius = 1;
  dozer->AddComponent<Bulldozer>()->push = {-6, 0};

  auto* dragged = MakeAgent({16, 6});
  // From x = 16 the walkable edge near 19.6 is about 18 steps away, so most of the run presses
  // against it.
  dragged->gameObject()->AddComponent<Drifter>()->step = {0.2f, 0.05f};

  float lowestPushed = 100, lowestDragged = 100, leftmost = 100;
  // The lowest values are taken on every frame, because an agent that left the mesh briefly and
  // came back would look fine at the end.
  for (int i = 0; i < 120; ++i) {
    StepFrames(1);
    leftmost = std::min(leftmost, Where(pushed).x);
    lowestPushed = std::min(lowestPushed, Yard::Clearance(Where(pushed)));
    lowestDragged = std::min(lowestDragged, Yard::Clearance(Where(dragged)));
  }
  EXPECT_LT(leftmost, 0.8f) << "it was pushed to the edge (until the dozer rolled over it)";
  EXPECT_GT(lowestPushed, 0.2f);
  EXPECT_GT(Where(dragged).x, 19.2f) << "it was dragged to the edge";
  EXPECT_GT(lowestDragged, 0.2f);
}

TEST_F(NavAgents, SolidWallsHoldAnAgentThatMovesByItsBody) {
  // A wall the mesh knows nothing about, across the lower gap.
  auto* wall = GameObject::Create("Wall");
  wall->transform().SetPosition({10, 1, 0});
  // The wall spans x 9.75 to 10.25 and y 0 to 2, so the agent placed at (10, 0.5) begins inside
  // it.
  wall->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 2};
  auto* agent = MakeAgent({10, 0.5f}, Mover::Body);
  agent->SetDestination({4, 1});
  float lowestX = 100;
  for (int i = 0; i < 120; ++i) {
    StepFrames(1);
    lowestX = std::min(lowestX, Where(agent).x);
  }
  // It started inside the wall's reach and was pushed out; either way it never got past it.
  EXPECT_GT(lowestX, 9.75f - 0.3f - 0.02f);
  // The mesh still offers a path through the wall, so only the physics keeps the agent from
  // arriving.
  EXPECT_EQ(reached, 0);
}

TEST_F(NavAgents, TeleportedAgentWalksOnFromItsNewPlace) {
  auto* agent = MakeAgent({4, 6});
  ASSERT_TRUE(agent->SetDestination({16, 6}));
  StepSeconds(0.5);
  // The new place is on the far side of the block, so what is left of the old path is of no use.
  agent->transform().SetPosition({14, 11, 0});  // past the block, as when the band joins the hero
  Walk(agent, 5, [&] { return reached > 0; });
  EXPECT_EQ(reached, 1);
  EXPECT_LT(Vec2::Distance(Where(agent), {16, 6}), 0.05f);
  // From (14, 11) to the goal is about 5.4 in a straight line. Neither the first half second nor
  // the jump itself is counted, since Walk did not step them.
  EXPECT_LT(travelled, 7) << "straight on from where it was put, not back round the block";
}

TEST_F(NavAgents, NoMeshNoWalkUntilOneComes) {
  auto& nav = engine().Service<engine::NavSystem>();
  nav.ClearActiveMesh(this);
  auto* agent = MakeAgent({4, 6});
  // False means that no path could be planned, but the agent still remembers the destination.
  EXPECT_FALSE(agent->SetDestination({16, 6}));
  StepSeconds(0.5);
  EXPECT_EQ(Where(agent), Vec2(4, 6));

  // SetUp already built the mesh under this key, so it is fetched and not built again.
  nav.SetActiveMesh(this, nav.Cached("Yard"));
  Walk(agent, 10, [&] { return reached > 0; });
  EXPECT_EQ(reached, 1) << "the kept destination is planned on the new mesh";
}

}  // namespace
}  // namespace dusk::test
