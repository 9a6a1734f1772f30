// SPDX-License-Identifier: MIT
#include "UiTestBase.h"
#include "platform/core/Time.h"
#include "platform/render/Light2D.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace dusk::test {
namespace {

using engine::Ease;

// Checks the one-call tweens for images, canvas groups, sprites, lights and rectangles by starting
// them, stepping time and reading the target's values. The first test also follows the tween
// handles through a stopped clock and the loss of their target, while the second looks at end
// values alone.
class TweenShortcutsTest : public UiTestBase {};

TEST_F(TweenShortcutsTest, FadesAndFillsReachTheirEndAndDieWithTheirTarget) {
  engine::Image* img = Panel("Top", nullptr, {0, 0}, {40, 40});
  img->SetType(engine::Image::Type::Filled);
  img->SetFillAmount(0);
  auto fill = engine::DOFillAmount(img, 150.f / 190, 0.5f).SetEase(Ease::Linear);
  auto fade = engine::DOFade(img, 0.f, 1.f).SetEase(Ease::Linear);
  auto* cg = img->gameObject()->AddComponent<engine::CanvasGroup>();
  // SetUpdate(true) makes this tween ignore the time scale, unlike the fill and the fade above.
  engine::DOFade(cg, 0.25f, 0.2f).SetUpdate(true);
  engine::Time::SetTimeScale(0);  // the unscaled group fade still plays
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(cg->alpha(), 0.25f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0);
  // Restores normal time; without it the fill and the fade would stay at their start.
  engine::Time::SetTimeScale(1);
  StepSeconds(0.5);
  EXPECT_NEAR(img->fillAmount(), 150.f / 190, 1e-4f);
  // Only 0.5 of the fade's 1 second has run in scaled time, as the 0.3 seconds before did not
  // count.
  EXPECT_NEAR(img->color().a, 0.5f, 0.05f);
  engine::Destroy(img->gameObject());
  StepSeconds(1);  // the fade's target is gone: the tween stops without touching it
  EXPECT_FALSE(fade.IsActive());
  EXPECT_TRUE(fill.IsComplete());
}

TEST_F(TweenShortcutsTest, RenderTweensDriveSpritesAndTheLight) {
  auto* go = engine::GameObject::Create("Global Light 2D");
  auto* light = go->AddComponent<engine::Light2D>();
  engine::DOColor(light, {0.156f, 0.156f, 0.156f, 1}, 0.5f);
  auto* sr = engine::GameObject::Create("s")->AddComponent<engine::SpriteRenderer>();
  engine::DOFade(sr, 0.f, 0.5f);
  auto* rt = Rect("r", nullptr, {0, 0}, {10, 10});
  engine::DOAnchorPos(rt, {30, -20}, 0.5f);
  engine::DOSizeDelta(rt, {50, 60}, 0.5f);
  // Slightly longer than the 0.5 second tweens, so the final values hold whatever the default
  // ease.
  StepSeconds(0.6);
  EXPECT_NEAR(light->color().r, 0.156f, 1e-4f);
  EXPECT_FLOAT_EQ(sr->color().a, 0);
  EXPECT_EQ(rt->anchoredPosition(), (engine::Vec2{30, -20}));
  EXPECT_EQ(rt->sizeDelta(), (engine::Vec2{50, 60}));
  // The cast picks the Graphic overload; with no target the returned handle is not valid.
  EXPECT_FALSE(engine::DOFade(static_cast<engine::Graphic*>(nullptr), 1, 1).valid());
}

}  // namespace
}  // namespace dusk::test
