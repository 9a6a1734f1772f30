// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestKit.h"
#include "platform/physics/Physics2D.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using engine::Layers;
using engine::Physics2D;
using engine::Vec2;

// Checks circle overlaps and raycasts against colliders whose edges can be worked out by hand. The
// two fixtures lay out the colliders, and the tests turn query results into object names to
// compare them. Overlap results are sorted by name first, so their order is not checked, while
// raycast results keep their order because nearest first is what is being tested. Several tests
// change a collider and query again without stepping a frame, so a query must see the change by
// itself.
unsigned Mask(std::initializer_list<std::string_view> names) { return Layers::GetMask(names); }

// Circles round the origin with known near edges, plus a trigger, a disabled collider and a
// collider on a child of a body, so that each case can tell which of them a query reaches.
class OverlapCircle : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    AddCircle(MakeObject("E1", {1, 0}, "Enemy"), 0.25f);         // reaches 0.75 .. 1.25
    AddCircle(MakeObject("E2", {3, 0}, "Enemy"), 0.25f);         // reaches 2.75 ..
    AddCircle(MakeObject("N1", {0, 1}, "Npc"), 0.25f);           // reaches 0.75 ..
    AddCircle(MakeObject("T1", {-1, 0}, "Enemy"), 0.25f, true);  // a trigger
    auto* off = AddCircle(MakeObject("Off", {0.2f, 0}, "Enemy"), 0.25f);
    // Lies within reach of the circles at the origin, so it would appear in the Enemy results if
    // disabled colliders were not left out.
    off->SetEnabled(false);
    auto* body = MakeObject("Body", {5, -5}, "Npc");
    body->AddComponent<engine::Rigidbody2D>();
    // The position is set after parenting and in world space, so the hand sits at (5, -4), one
    // unit above its body.
    AddCircle(MakeObject("Hand", {5, -4}, "Npc", "Untagged", body), 0.25f);  // a child collider
  }
};

// `expected` must be in alphabetical order, because it is compared with the sorted output of
// NamesOf.
struct OverlapCase {
  Vec2 center;
  float radius;
  unsigned mask;
  std::vector<std::string> expected;
};

TEST_F(OverlapCircle, HonoursLayerMaskRadiusAndIncludesTriggers) {
  // The radii sit just either side of an edge: 0.7 stops short of the nearest edges at 0.75, and
  // 2.8 reaches E2 at 2.75 where 2.7 does not. A mask of 0 matches no layer, whatever the radius.
  const std::vector<OverlapCase> cases = {
      {{0, 0}, 1.5f, Mask({"Enemy"}), {"E1", "T1"}},
      {{0, 0}, 1.5f, Mask({"Npc"}), {"N1"}},
      {{0, 0}, 1.5f, Mask({"Enemy", "Npc"}), {"E1", "N1", "T1"}},
      {{0, 0}, 0.7f, Mask({"Enemy", "Npc"}), {}},
      {{0, 0}, 2.8f, Mask({"Enemy"}), {"E1", "E2", "T1"}},
      {{0, 0}, 2.7f, Mask({"Enemy"}), {"E1", "T1"}},
      {{0, 0}, 5.f, 0u, {}},
      {{5, -4}, 0.1f, Mask({"Npc"}), {"Hand"}},
  };
  for (const auto& c : cases) {
    auto hits = Physics2D::OverlapCircleAll(c.center, c.radius, c.mask);
    // NamesOf sorts its own list of names, so `hits` keeps the query's order and its front can be
    // compared with the single query below.
    EXPECT_EQ(NamesOf(hits), c.expected) << "radius " << c.radius << " mask " << c.mask;
    // The single query answers the first of them, found without sorting.
    EXPECT_EQ(Physics2D::OverlapCircle(c.center, c.radius, c.mask),
              hits.empty() ? nullptr : hits.front())
        << "radius " << c.radius << " mask " << c.mask;
  }
}

TEST_F(OverlapCircle, SeesMovesScalesAndRadiusChangesAtOnce) {
  auto* e2 = engine::GameObject::Find("E2");
  // E2 now starts at 0.5 - 0.25 = 0.25, inside the 0.3 circle, while E1 and T1 start at 0.75 and
  // stay out.
  e2->transform().SetPosition({0.5f, 0, 0});
  EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({0, 0}, 0.3f, Mask({"Enemy"}))),
            std::vector<std::string>{"E2"});

  e2->transform().SetPosition({2, 2, 0});
  e2->transform().SetLocalScale({4, 4, 1});  // radius 0.25 becomes 1
  // Radius 0 makes this a point test. The point is 0.9 from E2's centre: inside the scaled radius
  // 1, outside the 0.8 (0.2 * 4) set next.
  EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({2, 2.9f}, 0.f, Mask({"Enemy"}))),
            std::vector<std::string>{"E2"});
  e2->GetComponent<engine::CircleCollider2D>()->radius = 0.2f;  // now 0.8
  EXPECT_TRUE(Physics2D::OverlapCircleAll({2, 2.9f}, 0.f, Mask({"Enemy"})).empty());
}

TEST_F(OverlapCircle, SeesLayerChangesAtOnceBothWays) {
  auto* e1 = engine::GameObject::Find("E1");
  // Queries once before the change, so that the layer switch has to be noticed by a query that has
  // already seen E1 as an Enemy.
  ASSERT_EQ(NamesOf(Physics2D::OverlapCircleAll({0, 0}, 1.5f, Mask({"Enemy"}))),
            (std::vector<std::string>{"E1", "T1"}));
  e1->SetLayer(Layers::NameToLayer("Npc"));
  EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({0, 0}, 1.5f, Mask({"Enemy"}))),
            std::vector<std::string>{"T1"});
  EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({0, 0}, 1.5f, Mask({"Npc"}))),
            (std::vector<std::string>{"E1", "N1"}));
  // A move of a collider on a layer the last query did not ask for is seen by the next one.
  engine::GameObject::Find("N1")->transform().SetPosition({0, 5, 0});
  // N1's near edge is now at 4.75, well outside 1.5, which leaves only E1.
  EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({0, 0}, 1.5f, Mask({"Npc"}))),
            std::vector<std::string>{"E1"});
}

TEST_F(OverlapCircle, FollowsTheBodyOfAChildCollider) {
  auto* body = engine::GameObject::Find("Body");
  // Only the parent body gets a velocity. In 0.5 seconds at 10 per second the hand should rise
  // from -4 to about 1.
  body->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 10});
  StepSeconds(0.5);
  // The query is centred on the transform's own position, so it finds the hand only if collider
  // and transform moved together.
  Vec2 hand = engine::GameObject::Find("Hand")->transform().position();
  EXPECT_NEAR(hand.y, 1, 0.25f);
  EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll(hand, 0.1f, Mask({"Npc"}))),
            std::vector<std::string>{"Hand"});
}

// Every query circle round a turned box and a capsule finds them exactly when the shapes are
// nearer than the circle's radius (points within the shapes' thin skin of the edge are skipped).
TEST_F(EngineFixture, OverlapCircleIsExactForTurnedBoxesAndCapsules) {
  auto* box = MakeObject("Box", {0, 0}, "Enemy");
  box->transform().SetEulerAngles({0, 0, 30});
  box->AddComponent<engine::BoxCollider2D>()->size = {2, 1};
  auto* capsule = MakeObject("Capsule", {6, 0}, "Enemy");
  capsule->AddComponent<engine::CapsuleCollider2D>()->size = {0.5f, 2};
  const float turn = 30 * engine::kDeg2Rad;
  // Distances to the shapes, less than zero inside.
  auto boxDistance = [&](Vec2 p) {
    // Turns the point back by 30 degrees into the box's own axes, where the sides are straight:
    // (cos 30, sin 30) becomes (1, 0).
    const Vec2 local{std::cos(turn) * p.x + std::sin(turn) * p.y,
                     -std::sin(turn) * p.x + std::cos(turn) * p.y};
    // How far the point lies beyond the half extents 1 and 0.5; negative means within that pair of
    // sides.
    const float ax = std::fabs(local.x) - 1, ay = std::fabs(local.y) - 0.5f;
    // Inside, the larger of the two negative values belongs to the nearest side.
    if (ax <= 0 && ay <= 0) return std::max(ax, ay);
    // Outside, an axis that is within the sides counts as 0, which gives the distance to a side or
    // to a corner. Local (2, 1.5) is 1 past both, so 1.41 from the corner.
    return Vec2{std::max(ax, 0.f), std::max(ay, 0.f)}.Length();
  };
  auto capsuleDistance = [](Vec2 p) {
    // A capsule is every point within 0.25 of a core segment. With height 2 and end radius 0.25
    // the segment runs from -0.75 to 0.75, so (6, 2) is 1.25 - 0.25 = 1 away.
    return Vec2::Distance(p, Vec2{6, std::clamp(p.y, -0.75f, 0.75f)}) - 0.25f;
  };
  int checked = 0;
  for (float radius : {0.f, 0.3f, 1.1f})
    for (float x = -3; x <= 9; x += 0.25f)
      for (float y = -3; y <= 3; y += 0.25f) {
        const Vec2 at{x, y};
        const float dBox = boxDistance(at), dCapsule = capsuleDistance(at);
        if (std::fabs(dBox - radius) < 0.03f || std::fabs(dCapsule - radius) < 0.03f) continue;
        std::vector<std::string> expected;
        // Box goes in before Capsule to match the sorted names.
        if (dBox < radius) expected.push_back("Box");
        if (dCapsule < radius) expected.push_back("Capsule");
        ASSERT_EQ(NamesOf(Physics2D::OverlapCircleAll(at, radius, Mask({"Enemy"}))), expected)
            << "at " << x << "," << y << " radius " << radius;
        engine::Collider2D* first = Physics2D::OverlapCircle(at, radius, Mask({"Enemy"}));
        // Box and capsule are more than 4 apart and the largest circle is 2.2 across, so at most
        // one of them is hit and the single answer is unambiguous.
        ASSERT_EQ(first ? first->gameObject()->name() : "", expected.empty() ? "" : expected[0])
            << "at " << x << "," << y << " radius " << radius;
        ++checked;
      }
  // The grid has 49 * 25 points for 3 radii, 3675 in all. This makes sure the skip near the edges
  // did not leave too few of them tested.
  EXPECT_GT(checked, 2000);
}

class RaycastAll : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Made out of order, so creation order cannot pass for distance order.
    for (float x : {9.f, 3.f, 6.f}) {
      auto* go = MakeObject("B" + std::to_string(static_cast<int>(x)), {x, 0},
                            x == 6.f ? "Wall" : "Enemy");
      // The default size is relied on: the expected entry points put each near face half a unit
      // before the centre.
      go->AddComponent<engine::BoxCollider2D>();
    }
  }
  // Unlike NamesOf this does not sort, so a wrong order of hits shows up in the comparison.
  static std::vector<std::string> Names(const std::vector<engine::RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.collider->gameObject()->name());
    return out;
  }
};

TEST_F(RaycastAll, HitsAreOrderedByDistance) {
  // The direction has length 2 on purpose: distances must still come out in world units, not in
  // multiples of the vector.
  auto hits = Physics2D::RaycastAll({0, 0}, {2, 0}, 20, Physics2D::kAllLayers);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"B3", "B6", "B9"}));
  const float entry[] = {2.5f, 5.5f, 8.5f};
  for (std::size_t i = 0; i < hits.size(); ++i) {
    EXPECT_NEAR(hits[i].distance, entry[i], 0.02f);
    EXPECT_NEAR(hits[i].point.x, entry[i], 0.02f);
    EXPECT_NEAR(hits[i].normal.x, -1, 1e-4f);
    // The fraction is the share of the ray's full length, so the first hit gives 2.5 / 20 = 0.125.
    EXPECT_NEAR(hits[i].fraction, entry[i] / 20, 1e-3f);
  }
  // From the far side the order turns round.
  EXPECT_EQ(Names(Physics2D::RaycastAll({12, 0}, {-1, 0}, 20, Physics2D::kAllLayers)),
            (std::vector<std::string>{"B9", "B6", "B3"}));
}

TEST_F(RaycastAll, StopsAtItsDistanceAndHonoursTheMask) {
  // A ray of 7 gets to B6 at 5.5 but ends before B9 at 8.5.
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 7, Physics2D::kAllLayers)),
            (std::vector<std::string>{"B3", "B6"}));
  // B6 is on the Wall layer, so it is left out and does not block B9 behind it.
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 20, Mask({"Enemy"}))),
            (std::vector<std::string>{"B3", "B9"}));
  EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {0, 1}, 20, Physics2D::kAllLayers).empty());
}

TEST_F(RaycastAll, AColliderHoldingTheOriginIsHitAtZero) {
  // The origin lies inside B3, which spans 2.5 to 3.5. The ray ends at 7, past B6 at 5.5 and short
  // of B9.
  auto hits = Physics2D::RaycastAll({3, 0.2f}, {1, 0}, 4, Physics2D::kAllLayers);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"B3", "B6"}));
  EXPECT_EQ(hits[0].distance, 0);
}

TEST_F(RaycastAll, ACapsuleIsOneHit) {
  auto* go = MakeObject("Capsule", {1, 0}, "Npc");
  auto* capsule = go->AddComponent<engine::CapsuleCollider2D>();
  capsule->size = {2, 0.5f};
  capsule->direction = engine::CapsuleDirection2D::Horizontal;  // 2 wide, 0.5 high
  // The capsule spans x from 0 to 2, so a ray from -2 enters after 2 units and ends inside it at
  // 1.5. Its round ends and its middle must still give a single entry.
  auto hits = Physics2D::RaycastAll({-2, 0}, {1, 0}, 3.5f, Mask({"Npc"}));
  ASSERT_EQ(Names(hits), std::vector<std::string>{"Capsule"});
  EXPECT_NEAR(hits[0].distance, 2, 0.02f);
}

}  // namespace
}  // namespace dusk::test
