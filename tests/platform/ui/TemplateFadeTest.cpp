// SPDX-License-Identifier: MIT
#include <string>

#include "UiTestBase.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/RegisterTweenComponents.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace dusk::test {
namespace {

// A template's TweenAnimation on each kind of picture the game fades.
struct FadeCase {
  // Component type written into the template; it also forms the first half of the test's name.
  std::string kind;
  std::string animation;  // "Fade" or "Color"
};

// Runs one template per case, with the picture component and its TweenAnimation on the same
// object, and reads the result through ColorOf.
class TemplateFade : public UiTestBase, public ::testing::WithParamInterface<FadeCase> {
 protected:
  void SetUp() override {
    UiTestBase::SetUp();
    // Must come before the template is used, as it names TweenAnimation by type.
    engine::RegisterTweenComponents(engine().registry());
  }
  engine::Color ColorOf(engine::GameObject* go) {
    // Covers both Image and Text. An object with neither a graphic nor a sprite must have a
    // CanvasGroup, whose alpha is returned with plain white.
    if (auto* g = go->GetComponent<engine::Graphic>()) return g->color();
    if (auto* s = go->GetComponent<engine::SpriteRenderer>()) return s->color();
    return {1, 1, 1, go->GetComponent<engine::CanvasGroup>()->alpha()};
  }
};

TEST_P(TemplateFade, TheTweenReallyChangesThePicturesColour) {
  const FadeCase& c = GetParam();
  std::string text = R"({"version": 1, "root": {"name": "Tip", "components": [{"type": ")" +
                     c.kind + R"("}, {"type": "TweenAnimation", "fields": {"animationType": ")" +
                     c.animation +
                     R"(", "endValueFloat": 0, "endValueColor": [0, 0, 1, 0], "duration": 1,
                         "easeType": "Linear"}}]}})";
  std::string error;
  auto t = engine::Template::Parse(text, "test", error);
  ASSERT_TRUE(t) << error;
  engine::GameObject* go = engine::Instantiate(*t, canvasGo);
  ASSERT_NE(go, nullptr);
  StepSeconds(0.5);
  // Nothing here starts the tween by hand. Halfway through one second, a linear fade from 1 to 0
  // is at 0.5.
  EXPECT_NEAR(ColorOf(go).a, 0.5f, 0.02f);
  // Goes to 1.05 seconds in all, just past the end, so that the final value can be compared
  // exactly.
  StepSeconds(0.55);
  EXPECT_FLOAT_EQ(ColorOf(go).a, 0);
  if (c.animation == "Color") {
    EXPECT_FLOAT_EQ(ColorOf(go).b, 1);
  }
}

// The name generator joins both fields, as in ImageFade; googletest needs these names to be
// unique.
INSTANTIATE_TEST_SUITE_P(Kinds, TemplateFade,
                         ::testing::Values(FadeCase{"Image", "Fade"}, FadeCase{"Text", "Fade"},
                                           FadeCase{"SpriteRenderer", "Fade"},
                                           FadeCase{"CanvasGroup", "Fade"},
                                           FadeCase{"Image", "Color"},
                                           FadeCase{"SpriteRenderer", "Color"}),
                         [](const auto& info) { return info.param.kind + info.param.animation; });

TEST_F(UiTestBase, AFadedImageIsDrawnFainter) {
  engine::RegisterTweenComponents(engine().registry());
  engine::Image* img = Panel("Box", nullptr, {0, 0}, {40, 40}, {1, 1, 1, 1});
  auto* anim = img->gameObject()->AddComponent<engine::TweenAnimation>();
  anim->animationType = engine::TweenAnimationType::Fade;
  anim->endValueFloat = 0;
  anim->easeType = engine::Ease::Linear;
  // The fields were set after the component was added, so the tween is started here, once they are
  // in place.
  anim->DORestart();
  StepSeconds(0.5);
  std::uint32_t grey = ColorAt({0, 0});
  // White at half alpha over black gives about 128; the low byte is the blue channel.
  EXPECT_NEAR(static_cast<int>(grey & 0xff), 128, 8);
}

}  // namespace
}  // namespace dusk::test
