// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/tween/RegisterTweenComponents.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweenable.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using engine::GameObject;
using engine::TweenAnimation;
using engine::Vec3;

// Tests a component that describes a tween in template fields and plays it on its own object. Each
// test builds a one-object template as JSON text, instantiates it through the real parser and
// steps the engine at 60 frames per second. Results are read from the object's transform, or from
// the Tint component for colours. Completion is counted through onComplete listeners.
constexpr float kAnimTol = 1e-4f;

/// A picture with a colour, as images and sprites have.
class Tint : public engine::Component, public engine::ColorTweenable {
 public:
  engine::Color color{1, 1, 1, 1};
  engine::Color TweenColor() const override { return color; }
  void SetTweenColor(engine::Color c) override { color = c; }
};

class TweenAnimationTest : public EngineFixture {
 protected:
  // The base SetUp must come first, as the registry is taken from the engine. Both component types
  // must be registered before Make parses a template that names them.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterTweenComponents(engine().registry());
    engine().registry().Register<Tint>("Tint");
  }
  // The text in extra is pasted in front of the TweenAnimation entry, so a non-empty one must end
  // with a comma. Text that does not parse records a failure and gives null.
  GameObject* Make(const std::string& fields, const std::string& extra = "") {
    std::string text = R"({"version": 1, "root": {"name": "Btn", "components": [)" + extra +
                       R"({"type": "TweenAnimation", "fields": )" + fields + "}]}}";
    std::string error;
    auto t = engine::Template::Parse(text, "test", error);
    EXPECT_TRUE(t) << error;
    return t ? engine::Instantiate(*t) : nullptr;
  }
  void Run(double seconds) { StepFrames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(TweenAnimationTest, WaitsWithoutAutoPlayAndRestartsFromTheFirstStartEveryTime) {
  GameObject* go = Make(R"({"animationType": "Scale", "endValueV3": [2, 2, 1], "duration": 0.5,
                           "easeType": "Linear", "autoPlay": false})");
  ASSERT_TRUE(go);
  auto* anim = go->GetComponent<TweenAnimation>();
  int completed = 0;
  anim->onComplete.Add(this, [&] { ++completed; });
  Run(1);
  EXPECT_EQ(go->transform().localScale(), (Vec3{1, 1, 1}));
  anim->DORestart();
  Run(0.25);
  EXPECT_NEAR(go->transform().localScale().x, 1.5f, kAnimTol);
  Run(0.25);
  EXPECT_EQ(go->transform().localScale(), (Vec3{2, 2, 1}));
  EXPECT_EQ(completed, 1);
  // The restart goes back to the first start, scale 1, and does so before any frame is stepped.
  // Starting from the present scale of 2 would leave nothing to animate.
  anim->DORestart();
  EXPECT_EQ(go->transform().localScale(), (Vec3{1, 1, 1}));
  Run(0.5);
  EXPECT_EQ(completed, 2);
}

TEST_F(TweenAnimationTest, AutoPlayStartsAtOnceAndHonoursLoopsAndUnscaledTime) {
  GameObject* go = Make(R"({"animationType": "LocalMoveY", "endValueFloat": 10, "duration": 0.5,
                           "easeType": "Linear", "loops": 2, "loopType": "Yoyo",
                           "isIndependentUpdate": true})");
  engine().SetTimeScale(0);
  // With the time scale at 0, only unscaled time moves this tween. After 0.75 s it has done one
  // loop up to 10 and half of the way back, so y is 5; the yoyo then ends where it began, at 0.
  Run(0.75);
  EXPECT_NEAR(go->transform().localPosition().y, 5, kAnimTol);
  Run(0.25);
  EXPECT_NEAR(go->transform().localPosition().y, 0, kAnimTol);
  EXPECT_TRUE(go->GetComponent<TweenAnimation>()->tween().IsComplete());
}

TEST_F(TweenAnimationTest, ChangedSettingsRemakeTheTweenFromTheSameStart) {
  // A weapon swing: its duration shrinks to the attack interval before each restart.
  GameObject* go = Make(R"({"animationType": "LocalRotate", "endValueV3": [0, 0, -90],
                           "duration": 0.5, "easeType": "Linear", "autoPlay": false})");
  auto* anim = go->GetComponent<TweenAnimation>();
  int completed = 0;
  anim->onComplete.Add(this, [&] { ++completed; });
  anim->DORestart();
  Run(0.5);
  EXPECT_NEAR(go->transform().localEulerAngles().z, -90, kAnimTol);
  // The new duration takes effect at the next DORestart. The remade tween must start from angle 0
  // again, not from the -90 just reached. Halfway through 0.3 s it stands at -45; with the old 0.5
  // s it would be at -27.
  anim->duration = 0.3f;
  anim->DORestart();
  EXPECT_NEAR(go->transform().localEulerAngles().z, 0, kAnimTol);
  Run(0.15);
  EXPECT_NEAR(go->transform().localEulerAngles().z, -45, kAnimTol);
  Run(0.15);
  EXPECT_NEAR(go->transform().localEulerAngles().z, -90, kAnimTol);
  EXPECT_EQ(completed, 2);
}

TEST_F(TweenAnimationTest, FadeDrivesTheColourOfItsObject) {
  GameObject* go = Make(R"({"animationType": "Fade", "endValueFloat": 0, "duration": 0.7,
                           "easeType": "Linear"})",
                        R"({"type": "Tint"},)");
  auto* tint = go->GetComponent<Tint>();
  // Half of the 0.7 s takes alpha from 1 to 0.5. Red must stay at 1, as a fade changes only the
  // alpha.
  Run(0.35);
  EXPECT_NEAR(tint->color.a, 0.5f, kAnimTol);
  EXPECT_FLOAT_EQ(tint->color.r, 1);
  Run(0.35);
  EXPECT_FLOAT_EQ(tint->color.a, 0);
}

TEST_F(TweenAnimationTest, FadeWithoutAColourWarnsAndDoesNothing) {
  GameObject* go = Make(R"({"animationType": "Fade", "duration": 0.5})");
  EXPECT_TRUE(engine::Log::Contains("\"Btn\" has no colour to tween"));
  // With no colour to drive, a restart must be harmless and leave no tween behind, so the handle
  // stays invalid.
  go->GetComponent<TweenAnimation>()->DORestart();
  Run(1);
  EXPECT_FALSE(go->GetComponent<TweenAnimation>()->tween().valid());
}

TEST_F(TweenAnimationTest, DestroyedWithItsObjectWithoutCompleting) {
  GameObject* go = Make(R"({"animationType": "PunchScale", "endValueV3": [0.3, 0.3, 0],
                           "duration": 0.5})");
  int completed = 0;
  go->GetComponent<TweenAnimation>()->onComplete.Add(this, [&] { ++completed; });
  // Stops partway through the 0.5 s punch, so the destroy hits a running tween. The listener must
  // stay silent even after the time at which it would have finished.
  Run(0.2);
  engine::Destroy(go);
  Run(1);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenAnimationTest, FieldsSurviveACloneAndBadNamesAreReported) {
  GameObject* go = Make(R"({"animationType": "PunchPosition", "endValueV3": [0, 125, 0],
                           "duration": 1, "vibrato": 10, "elasticity": 0, "easeType": "InQuint",
                           "loopType": "Yoyo", "loops": 3, "autoPlay": false, "id": "shake"})");
  // Copies the live object, not the template, so each field has to be carried over by the
  // component itself.
  GameObject* copy = engine::Instantiate(go);
  auto* a = copy->GetComponent<TweenAnimation>();
  EXPECT_EQ(a->animationType, engine::TweenAnimationType::PunchPosition);
  EXPECT_EQ(a->endValueV3, (Vec3{0, 125, 0}));
  EXPECT_EQ(a->easeType, engine::Ease::InQuint);
  EXPECT_EQ(a->loopType, engine::LoopType::Yoyo);
  EXPECT_EQ(a->loops, 3);
  EXPECT_EQ(a->elasticity, 0);
  EXPECT_FALSE(a->autoPlay);
  EXPECT_EQ(a->id, "shake");

  // Unknown names do not reject the template, since Make expects it to parse. They show up in the
  // log instead, under the name of the field that holds them.
  Make(R"({"animationType": "Wiggle", "easeType": "Bouncy"})");
  EXPECT_TRUE(engine::Log::Contains("animationType"));
  EXPECT_TRUE(engine::Log::Contains("easeType"));
}

}  // namespace
}  // namespace dusk::test
