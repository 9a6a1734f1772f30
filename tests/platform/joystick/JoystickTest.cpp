// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/input/RegisterInputComponents.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiComponents.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using engine::GameObject;
using engine::Joystick;
using engine::KeyCode;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

/// A 320 x 180 offscreen screen, a canvas at one unit per pixel and the level's joystick: "New
/// Joystick" (100 x 100, so a radius of 50) at canvas (-100, -40) with its child "Thumb".
class JoystickTest : public EngineFixture {
 protected:
  // At() halves these to reach the screen's middle (160, 90), where the canvas has its origin.
  static constexpr int kW = 320, kH = 180;
  // On the screen the stick's centre is (60, 50), so its square spans x 10 to 110 and y 0 to 100
  // and lies wholly inside the 320 x 180 screen.
  static constexpr Vec2 kStick{-100, -40};

  // The parent is built before its child and the thumb before the Joystick component, so the
  // joystick finds a complete hierarchy. Each test gets a fresh fixture, and with it a fresh
  // stick.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterRenderComponents(engine().registry());
    engine::RegisterUiComponents(engine().registry());
    engine::RegisterPhysicsComponents(engine().registry());
    engine::RegisterInputComponents(engine().registry());
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a null
    // stick.
    ASSERT_TRUE(engine().Service<engine::RenderSystem>().OpenOffscreen(kW, kH));
    auto* canvasGo = GameObject::Create("Canvas");
    auto* scaler = canvasGo->AddComponent<engine::CanvasScaler>();
    // With one canvas unit to a pixel, an offset given to At() can be compared directly with the
    // thumb's local position.
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    canvasGo->AddComponent<engine::Canvas>()->FitScreen();

    auto* stickGo = GameObject::Create("New Joystick", canvasGo);
    auto* rt = stickGo->AddComponent<engine::RectTransform>();
    // Half this width is the radius the tests count on while stick->radius is left alone.
    rt->SetSizeDelta({100, 100});
    rt->SetAnchoredPosition(kStick);
    stickGo->AddComponent<engine::Image>();
    auto* thumbGo = GameObject::Create("Thumb", stickGo);
    thumbGo->AddComponent<engine::RectTransform>()->SetSizeDelta({40, 40});
    thumbGo->AddComponent<engine::Image>();
    thumb = thumbGo;
    stick = stickGo->AddComponent<Joystick>();
  }

  engine::Input& input() { return engine().Service<engine::Input>(); }
  /// The screen point at an offset from the stick's centre.
  static Vec2 At(Vec2 offset) {
    // The canvas offset is shifted by half the screen: At({20, 0}) gives (-100 + 20 + 160, -40 + 0
    // + 90) = (80, 50).
    return {kStick.x + offset.x + kW / 2.f, kStick.y + offset.y + kH / 2.f};
  }
  // The position is relative to the stick, so a centred thumb reads (0, 0, 0) wherever the stick
  // stands on the canvas.
  Vec3 ThumbLocal() const { return thumb->transform().localPosition(); }

  /// A dynamic body (the hero's kind) with a circle of radius 0.5, as the stick's target.
  GameObject* MakeWalker(Vec2 at) {
    // Speed is not set here: a test that wants the hero to walk calls SetSpeed itself.
    auto* go = GameObject::Create("Hero");
    go->SetLayer(engine::Layers::NameToLayer("Player"));
    go->transform().SetPosition({at.x, at.y, 0});
    go->AddComponent<Rigidbody2D>();
    // The radius decides where the hero's centre comes to rest against a wall, half a unit short
    // of its face.
    go->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
    stick->SetTarget(go);
    return go;
  }

  // Both are filled in by SetUp and are not deleted by the fixture's own code.
  GameObject* thumb = nullptr;
  Joystick* stick = nullptr;
};

// Vec3 positions may be passed too; only x and y are compared. The checks are non-fatal, so a miss
// on one axis does not hide the other.
void ExpectNear(Vec2 got, Vec2 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
}

// Positions during the drag are compared with a tolerance, but the rest position before and after
// is compared exactly: the release must reset the thumb to zero, not bring it close.
TEST_F(JoystickTest, ADragMovesTheThumbAndTheReleaseCentresItExactly) {
  StepFrames(1);
  EXPECT_EQ(ThumbLocal(), Vec3(0, 0, 0));
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));

  // The thumb jumps to the press and follows every move while held, across frames.
  input().InjectPointerDown(At({20, 0}));
  StepFrames(1);
  EXPECT_TRUE(stick->IsPressed());
  ExpectNear(ThumbLocal(), {20, 0});
  // The direction is the offset over the radius: 20 / 50 = 0.4.
  ExpectNear(stick->Direction(), {0.4f, 0});
  input().InjectPointerMove(At({23, 3}));  // inside the UI drag threshold: still followed
  StepFrames(1);
  ExpectNear(ThumbLocal(), {23, 3});
  // (-30, 40) is exactly 50 long, so it lies on the rim and needs no clamping; divided by 50 it
  // gives (-0.6, 0.8).
  input().InjectPointerMove(At({-30, 40}));
  // The second frame has no new pointer event, which shows that a held thumb keeps its place.
  StepFrames(2);
  ExpectNear(ThumbLocal(), {-30, 40});
  ExpectNear(stick->ThumbPosition(), {-30, 40});
  EXPECT_NEAR(stick->Horizontal(), -0.6f, 1e-4f);
  EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-4f);

  input().InjectPointerUp(At({-30, 40}));
  StepFrames(1);
  EXPECT_FALSE(stick->IsPressed());
  EXPECT_EQ(ThumbLocal(), Vec3(0, 0, 0));
  EXPECT_EQ(stick->ThumbPosition(), Vec2(0, 0));
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
}

// Clamping must shorten the offset along its own direction. Cutting each axis separately would
// leave (-50, -50) for the corner case, which is about 70.7 long.
TEST_F(JoystickTest, TheThumbStaysWithinTheRadiusWhereverThePointerGoes) {
  struct Case {
    Vec2 to;
    Vec2 thumb;
  };
  // For the corner case each axis is 50 / sqrt(2) = 35.355, which makes the length exactly the
  // radius.
  const Case cases[] = {
      {{200, 0}, {50, 0}},                       // far right, off the joystick
      {{0, -51}, {0, -50}},                      // just past the edge
      {{-300, -300}, {-35.35534f, -35.35534f}},  // off the screen's corner
      {{30, 40}, {30, 40}},                      // exactly on the rim
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.to.x) + "," + std::to_string(c.to.y));
    // The press has to land on the stick for the drag to count, so each case starts near the
    // centre and only then moves to its target. Both events are queued before the same frame.
    input().InjectPointerDown(At({0, 5}));
    input().InjectPointerMove(At(c.to));
    StepFrames(1);
    ExpectNear(ThumbLocal(), c.thumb, 1e-3f);
    // The length gets a small allowance for rounding in the square root, while the axis values
    // below must not exceed 1 at all.
    EXPECT_LE(Vec2(ThumbLocal()).Length(), 50.f + 1e-4f);
    EXPECT_LE(std::fabs(stick->Horizontal()), 1.f);
    EXPECT_LE(std::fabs(stick->Vertical()), 1.f);
    ExpectNear(stick->Direction(), c.thumb / 50.f, 1e-4f);
    // The release returns the stick to the centre, so the next case does not start from this one's
    // thumb position.
    input().InjectPointerUp(At(c.to));
    StepFrames(1);
    EXPECT_EQ(ThumbLocal(), Vec3(0, 0, 0));
  }
  // A set radius wins over the rectangle's.
  stick->radius = 20;
  // The press is 45 from the centre: inside the 100 x 100 rectangle, so it is accepted, but beyond
  // the radius of 20, so the thumb is held at 20.
  input().InjectPointerDown(At({0, 45}));
  StepFrames(1);
  ExpectNear(ThumbLocal(), {0, 20});
  // The direction is measured against the set radius: 20 / 20 = 1, not 20 / 50.
  ExpectNear(stick->Direction(), {0, 1});
}

TEST_F(JoystickTest, APressOutsideTheJoystickLeavesItCentred) {
  input().InjectPointerDown(At({80, 0}));  // 30 px right of its edge
  // The pointer slides onto the stick while already held down. Only where the press began counts,
  // so this must not grab the thumb.
  input().InjectPointerMove(At({10, 0}));
  StepFrames(1);
  EXPECT_FALSE(stick->IsPressed());
  EXPECT_EQ(ThumbLocal(), Vec3(0, 0, 0));
}

TEST_F(JoystickTest, TheStickWalksItsBodyAtThePerAxisSpeedAndStopsItOnRelease) {
  GameObject* hero = MakeWalker({0, 0});
  auto* body = hero->GetComponent<Rigidbody2D>();
  // Different speeds per axis would expose a stick that used one of them for both.
  stick->SetSpeed({4, 2});
  input().InjectPointerDown(At({30, 40}));  // direction (0.6, 0.8)
  StepSeconds(1);
  // Each axis is direction times its own speed: 0.6 * 4 = 2.4 and 0.8 * 2 = 1.6.
  ExpectNear(body->velocity(), {2.4f, 1.6f});
  // The body moves in fixed steps, so the distance after one second can be slightly off; 0.06 is
  // about 0.025 s of walking at 2.4 a second.
  ExpectNear(hero->transform().position(), {2.4f, 1.6f}, 0.06f);

  input().InjectPointerUp(At({30, 40}));
  StepFrames(1);
  // The velocity must be exactly zero, since any remainder would let the hero creep during the
  // half second that follows.
  EXPECT_EQ(body->velocity(), Vec2(0, 0));
  Vec2 stopped = hero->transform().position();
  StepSeconds(0.5);
  EXPECT_EQ(Vec2(hero->transform().position()), stopped);
}

TEST_F(JoystickTest, ACentredStickLeavesTheBodysVelocityToOthers) {
  // A path agent walks the hero while the stick is centred; the stick must not hold it still.
  GameObject* hero = MakeWalker({0, 0});
  auto* body = hero->GetComponent<Rigidbody2D>();
  // The centred stick gets a frame before the velocity is set, so the later frames show whether it
  // keeps writing zero.
  StepFrames(1);
  body->SetVelocity({1, 0});
  StepSeconds(0.5);
  ExpectNear(body->velocity(), {1, 0});
  // Half a second at 1 a second is 0.5; the limit of 0.4 leaves room for step timing but fails if
  // the body was stopped along the way.
  EXPECT_GT(hero->transform().position().x, 0.4f);
}

TEST_F(JoystickTest, ThePushedStickWinsOverAStandingPathAgent) {
  // The hero's agent zeroes its body's velocity every fixed step while it stands.
  GameObject* hero = MakeWalker({0, 0});
  // No destination is given either, so the agent has no reason of its own to move the body.
  hero->AddComponent<engine::NavAgent>()->maxSpeed = 0;
  stick->SetSpeed({4, 4});
  input().InjectKeyDown(KeyCode::LeftArrow);
  // Slow frames, so that some frames hold two fixed steps.
  for (int i = 0; i < 20; ++i) engine().Step(0.05);
  // Twenty frames of 0.05 s make one second, so an unhindered hero goes 4 units left. The slack of
  // 0.3 is only 0.075 s of walking, so losing one fixed step in every frame would fail here.
  EXPECT_LT(hero->transform().position().x, -3.7f) << "the agent held it back";
}

TEST_F(JoystickTest, KeysPushTheStickAndShowOnTheThumb) {
  GameObject* hero = MakeWalker({0, 0});
  auto* body = hero->GetComponent<Rigidbody2D>();
  stick->SetSpeed({3, 3});
  input().InjectKeyDown(KeyCode::D);
  StepSeconds(1);
  ExpectNear(stick->Direction(), {1, 0});
  // A key is a full push, so the thumb is drawn on the rim at 50.
  ExpectNear(ThumbLocal(), {50, 0});
  ExpectNear(body->velocity(), {3, 0});
  EXPECT_NEAR(hero->transform().position().x, 3.f, 0.06f);
  // The sideways tolerance is much tighter than the forward one because nothing should move the
  // hero along y.
  EXPECT_NEAR(hero->transform().position().y, 0.f, 1e-4f);

  // Two keys make a diagonal no faster than one.
  input().InjectKeyDown(KeyCode::UpArrow);
  StepFrames(2);
  // sqrt(0.5) is about 0.707, so at speed 3 each axis gets about 2.12 and the combined speed is
  // still 3.
  const float h = std::sqrt(0.5f);
  ExpectNear(stick->Direction(), {h, h});
  ExpectNear(body->velocity(), {3 * h, 3 * h});

  // Opposite keys cancel out; releasing everything centres the stick and stops the body.
  input().InjectKeyDown(KeyCode::A);
  StepFrames(2);
  // With A and D cancelled only up is left, and it must be full length: scaling by the number of
  // keys held would give less than 1.
  ExpectNear(stick->Direction(), {0, 1});
  input().InjectKeyUp(KeyCode::D);
  input().InjectKeyUp(KeyCode::A);
  input().InjectKeyUp(KeyCode::UpArrow);
  StepFrames(1);
  EXPECT_EQ(ThumbLocal(), Vec3(0, 0, 0));
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  EXPECT_EQ(body->velocity(), Vec2(0, 0));
}

TEST_F(JoystickTest, APointerOverridesTheKeysWhileItHoldsTheStick) {
  input().InjectKeyDown(KeyCode::S);
  StepFrames(1);
  ExpectNear(stick->Direction(), {0, -1});
  input().InjectPointerDown(At({25, 0}));
  StepFrames(1);
  // 25 / 50 = 0.5 along x, and y is 0 although S is still down: the pointer replaces the keys and
  // is not added to them.
  ExpectNear(stick->Direction(), {0.5f, 0});
  input().InjectPointerUp(At({25, 0}));
  StepFrames(1);
  ExpectNear(stick->Direction(), {0, -1});  // the key still held takes over again
}

TEST_F(JoystickTest, ASolidWallStopsTheBodyTheStickPushes) {
  auto* wall = GameObject::Create("Wall");
  wall->SetLayer(engine::Layers::NameToLayer("Wall"));
  wall->transform().SetPosition({3, 0, 0});
  // At 10 units tall the wall reaches 5 above and below the hero's line, so the hero cannot slip
  // round an end.
  wall->AddComponent<engine::BoxCollider2D>()->size = {1, 10};  // left face at 2.5
  GameObject* hero = MakeWalker({0, 0});
  stick->SetSpeed({5, 5});
  input().InjectKeyDown(KeyCode::RightArrow);
  // Without the wall the hero would cover 5 * 2 = 10 units, far past it.
  StepSeconds(2);
  // Touching means a centre at 2.5 - 0.5 = 2.0; the limits below allow a small gap and a very
  // slight overlap.
  float x = hero->transform().position().x;
  EXPECT_GT(x, 1.9f) << "it reached the wall";
  EXPECT_LT(x, 2.0f + 0.03f) << "and went no further than touching it";
  EXPECT_NEAR(hero->transform().position().y, 0.f, 1e-3f);
}

TEST_F(JoystickTest, WithoutABodyTheTargetsTransformMovesInScaledTime) {
  // The target has no Rigidbody2D, so the stick has to move the transform itself.
  auto* target = GameObject::Create("Marker");
  stick->SetTarget(target);
  stick->SetSpeed({2, 1});
  input().InjectKeyDown(KeyCode::W);
  StepSeconds(1);
  // W gives direction (0, 1), so only the y speed of 1 counts and one second moves the target one
  // unit.
  ExpectNear(target->transform().position(), {0, 1}, 1e-3f);
  // The key stays down while time is frozen, so a stick using unscaled time would carry the target
  // on to y = 2.
  engine::Time::SetTimeScale(0);
  StepSeconds(1);
  ExpectNear(target->transform().position(), {0, 1}, 1e-3f);
  // The scale is set through a static call and not on the fixture, so it is put back before the
  // test ends.
  engine::Time::SetTimeScale(1);
}

TEST_F(JoystickTest, SwitchingItOffMidDragCentresItAndStopsTheBody) {
  GameObject* hero = MakeWalker({0, 0});
  auto* body = hero->GetComponent<Rigidbody2D>();
  stick->SetSpeed({4, 4});
  input().InjectPointerDown(At({40, 0}));
  StepFrames(3);
  // The body must really be moving first, or the zero velocity checked below would prove nothing.
  ASSERT_GT(body->velocity().x, 0.f);
  // No frame is stepped between this call and the checks, so centring and stopping must happen as
  // the object is switched off.
  stick->gameObject()->SetActive(false);
  EXPECT_EQ(ThumbLocal(), Vec3(0, 0, 0));
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  EXPECT_EQ(body->velocity(), Vec2(0, 0));
  // Shown again, it does not remember the old press.
  input().InjectPointerUp(At({40, 0}));
  // The pointer went up while the stick was off, so the stick must have dropped the press by
  // itself when it was disabled.
  stick->gameObject()->SetActive(true);
  StepFrames(2);
  EXPECT_FALSE(stick->IsPressed());
  EXPECT_EQ(ThumbLocal(), Vec3(0, 0, 0));
}

TEST_F(JoystickTest, ATemplateSetsItsFieldsAndItsTarget) {
  // The joystick's rectangle is 200 wide, which would mean a radius of 100, so the 80 read back
  // can only come from the field. No field names the thumb.
  const char* text = R"({"version": 1, "root": {"name": "Level", "children": [
    {"name": "Hero", "components": [{"type": "Rigidbody2D"},
                                    {"type": "CircleCollider2D", "fields": {"radius": 0.5}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "New Joystick",
       "components": [
         {"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}},
         {"type": "Image"},
         {"type": "Joystick", "fields": {"speedX": 6, "speedY": 2.5, "radius": 80,
                                         "target": {"ref": "Hero"}}}],
       "children": [{"name": "Thumb", "components": [
         {"type": "RectTransform", "fields": {"sizeDelta": [60, 60]}}, {"type": "Image"}]}]}]}]}})";
  std::string error;
  auto tmpl = engine::Template::Parse(text, "JoystickLevel", error);
  // Parse reports bad text through an empty result and the error string, so this comes before the
  // template is used.
  ASSERT_TRUE(tmpl) << error;
  GameObject* level = engine::Instantiate(*tmpl);
  ASSERT_NE(level, nullptr);
  auto* made = level->FindPath("Canvas/New Joystick")->GetComponent<Joystick>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Speed(), Vec2(6, 2.5f));
  EXPECT_EQ(made->radius, 80.f);
  // The reference is written as a name and must resolve to the Hero made in this same instance.
  EXPECT_EQ(made->Target(), level->FindPath("Hero"));
  // The joystick finds its thumb among its own children, as the template does not point to it.
  EXPECT_EQ(made->Thumb(), level->FindPath("Canvas/New Joystick/Thumb"));
  EXPECT_FALSE(engine::Log::Contains("[error]")) << engine::Log::Lines().size();
}

}  // namespace
}  // namespace dusk::test
