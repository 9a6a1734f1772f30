// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/physics/Physics2D.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

// Keeps pushing its body, as a walking character does.
struct Pusher : engine::Component {
  Vec2 push{8, 0};
  // The velocity is set again in each fixed step, so a contact that slows the body cannot end the
  // push.
  void FixedUpdate() override { gameObject()->GetComponent<Rigidbody2D>()->SetVelocity(push); }
};

// Keeps the calls in order. The wall test compares the whole list, so a bounce would show up as an
// extra exit or enter.
struct CollisionLog : engine::Component {
  std::vector<std::string> log;
  void OnCollisionEnter2D(engine::Collider2D& other) override {
    log.push_back("enter " + other.gameObject()->name());
  }
  void OnCollisionExit2D(engine::Collider2D& other) override {
    log.push_back("exit " + other.gameObject()->name());
  }
};

class BodyMotion : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    wall = MakeObject("Wall", {5, 0}, "Wall");
    wall->AddComponent<engine::BoxCollider2D>()->size = {1, 10};  // left face at 4.5
    ball = MakeObject("Ball", {0, 0}, "Npc");
    body = ball->AddComponent<Rigidbody2D>();
    // With a radius of 0.5 the ball touches the wall's face at 4.5 when its centre is at 4.0, the
    // figure behind the limits in the tests.
    AddCircle(ball, 0.5f);
  }
  GameObject* wall = nullptr;
  GameObject* ball = nullptr;
  Rigidbody2D* body = nullptr;
};

TEST_F(BodyMotion, ASolidWallStopsABodyPushedIntoIt) {
  ball->AddComponent<Pusher>();
  auto* log = ball->AddComponent<CollisionLog>();
  // At 8 units a second the ball would cover 16 units in this time, so only the wall can keep it
  // near 4.
  StepSeconds(2);
  float x = ball->transform().position().x;
  EXPECT_GT(x, 3.8f) << "it got to the wall";
  EXPECT_LT(x, 4.0f + 0.03f) << "and no further than touching it";
  EXPECT_EQ(log->log, std::vector<std::string>{"enter Wall"});
}

TEST_F(BodyMotion, MovePositionGoesThroughContacts) {
  StepFrames(1);
  // The target is behind the wall, so the ball has to end against the face, at about 4, and not at
  // 8.
  body->MovePosition({8, 0});
  StepSeconds(1);
  EXPECT_LT(ball->transform().position().x, 4.03f);
  EXPECT_EQ(body->velocity(), Vec2(0, 0)) << "the velocity is left as it was";
}

TEST_F(BodyMotion, VelocityMovesTheTransformAndTheTransformMovesTheBody) {
  body->SetVelocity({0, 2});
  StepSeconds(1);
  EXPECT_NEAR(ball->transform().position().y, 2, 0.05f);

  ball->transform().SetPosition({-3, -3, 0});
  // This check must come before the overlap query: the query is what brings the body up to date
  // with the transform, and the next read of the position relies on it.
  EXPECT_NEAR(body->position().x, 0, 0.05f) << "the body follows at the next sync";
  EXPECT_FALSE(engine::Physics2D::OverlapCircleAll({-3, -3}, 0.1f).empty());
  EXPECT_NEAR(body->position().x, -3, 1e-4f);
  StepFrames(2);
  // The upward velocity of 2 is still set, so the ball climbs a little from -3; a body that had
  // kept its old place would be near y = 2.
  EXPECT_LT(ball->transform().position().y, -2.5f) << "the body went on from where it was put";
}

TEST_F(BodyMotion, ColliderIsScaledWithItsObject) {
  wall->transform().SetLocalScale({2, 1, 1});  // 2 wide: left face at 4
  auto hit = engine::Physics2D::Raycast({0, 5}, {1, 0}, 10, engine::Layers::GetMask({"Wall"}));
  ASSERT_TRUE(hit);
  // The ray starts at x = 0 and runs along x, so its distance equals the x of the face it meets.
  EXPECT_NEAR(hit.distance, 4, 0.02f);
}

TEST_F(BodyMotion, SwitchingTheBodyOffMakesItsCollidersStaticUntilItReturns) {
  body->SetEnabled(false);
  ball->transform().SetPosition({0, 3, 0});
  // The collider has to be found at its new place even though no enabled body carries it there.
  EXPECT_EQ(NamesOf(engine::Physics2D::OverlapCircleAll({0, 3}, 0.1f)),
            std::vector<std::string>{"Ball"});
  EXPECT_EQ(ball->GetComponent<engine::Collider2D>()->attachedRigidbody(), nullptr);
  body->SetEnabled(true);
  // The velocity is set after the body is back on; one second at 1 unit a second takes the ball
  // from y = 3 to 4.
  body->SetVelocity({0, 1});
  StepSeconds(1);
  EXPECT_EQ(ball->GetComponent<engine::Collider2D>()->attachedRigidbody(), body);
  EXPECT_NEAR(ball->transform().position().y, 4, 0.05f);
}

}  // namespace
}  // namespace dusk::test
