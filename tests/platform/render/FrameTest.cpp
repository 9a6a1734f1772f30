// SPDX-License-Identifier: MIT
#include <SDL_image.h>

#include <filesystem>

#include "RenderTestBase.h"
#include "platform/render/Camera.h"
#include "platform/render/Light2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace dusk::test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vec3;

// Checks what a whole frame looks like: light on the world but not on the UI, drawing order, size
// and rotation, the fill colour, and when a headless engine draws at all. SetUp adds a camera at z
// = -10 to the base fixture's target, so world point (x, y) lands at pixel (160 + 90x, 90 - 90y).
// Cases change the scene, draw with PixelAfterFrame and may then read more of the same frame with
// Pixel.
class FrameTest : public RenderTestBase {
 protected:
  // The base must run first: it registers the component types and opens the target that the camera
  // draws to.
  void SetUp() override {
    RenderTestBase::SetUp();
    auto* cam = GameObject::Create("cam");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(1);  // 90 px per unit
  }
  SpriteRenderer* Box(Vec3 at, Color c, int order = 0) {
    auto* go = GameObject::Create("box");
    go->transform().SetPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Load("EngineTest/White"));
    sr->SetColor(c);
    sr->SetSortingOrder(order);
    return sr;
  }
};

TEST_F(FrameTest, ScreenshotOfATemplateLightsTheWorldButNotTheUi) {
  ASSERT_NE(Spawn("EngineTest/LitScene"), nullptr);
  auto file = dataDir() / "shots" / "lit.png";
  ASSERT_TRUE(render().SaveScreenshot(file));
  ASSERT_TRUE(std::filesystem::exists(file));
  // Read the PNG back, so the file is what was checked.
  SDL_Surface* png = IMG_Load(file.string().c_str());
  ASSERT_NE(png, nullptr);
  // The shifts in the lambda below need this pixel layout, whatever layout the PNG was loaded in.
  // The result is a copy, so the loaded surface can be freed at once.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(png);
  ASSERT_EQ(s->w, kW);
  ASSERT_EQ(s->h, kH);
  auto at = [&](int x, int y) {
    // The pitch is in bytes and may include padding, so it is divided by 4 to step rows in 32-bit
    // pixels.
    Uint32 p = static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
    return Rgb{static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
               static_cast<int>(p & 0xff)};
  };
  EXPECT_TRUE(Near(at(70, 90), {128, 0, 0})) << at(70, 90);    // red sprite under a half grey light
  EXPECT_TRUE(Near(at(240, 90), {0, 255, 0})) << at(240, 90);  // UI image, unlit
  EXPECT_TRUE(Near(at(90, 60), {0, 0, 255})) << at(90, 60);    // UI over the world sprite
  EXPECT_TRUE(Near(at(5, 5), {0, 0, 0})) << at(5, 5);          // the camera's background
  SDL_FreeSurface(s);
}

TEST_F(FrameTest, ChangingTheGlobalLightChangesOnlyTheWorld) {
  ASSERT_NE(Spawn("EngineTest/LitScene"), nullptr);
  auto* light = GameObject::Find("Global Light 2D")->GetComponent<engine::Light2D>();
  // Full red becomes 255 * 0.156 = 40, while the UI image keeps its 255.
  light->SetColor({0.156f, 0.156f, 0.156f, 1});
  EXPECT_TRUE(Near(PixelAfterFrame(70, 90), {40, 0, 0})) << Pixel(70, 90);
  EXPECT_TRUE(Near(Pixel(240, 90), {0, 255, 0}));
  light->gameObject()->SetActive(false);  // no global light: the world as it is
  EXPECT_TRUE(Near(PixelAfterFrame(70, 90), {255, 0, 0})) << Pixel(70, 90);
}

TEST_F(FrameTest, SortingOrderThenDepthThenCreationDecideWhatIsOnTop) {
  // Higher sorting order wins even when made first.
  Box({0, 0, 0}, {0, 1, 0, 1}, 1);
  Box({0, 0, 0}, {1, 0, 0, 1}, 0);
  EXPECT_EQ(PixelAfterFrame(160, 90), (Rgb{0, 255, 0}));
  // Same order: the nearer one (smaller z) is drawn last.
  Box({1.5f, 0, 0}, {1, 0, 0, 1}, 0);
  // At z = 5 this box is 15 from the camera and the red one 10. It is made later and still loses,
  // so depth counts before creation.
  Box({1.5f, 0, 5}, {0, 0, 1, 1}, 0);
  EXPECT_EQ(PixelAfterFrame(160 + 135, 90), (Rgb{255, 0, 0}));
  // Same order and depth: the later one.
  Box({-1.5f, 0, 0}, {1, 0, 0, 1}, 0);
  Box({-1.5f, 0, 0}, {0, 0, 1, 1}, 0);
  EXPECT_EQ(PixelAfterFrame(160 - 135, 90), (Rgb{0, 0, 255}));
}

TEST_F(FrameTest, SizeScaleRotationAndHiddenObjects) {
  SpriteRenderer* sr = Box({0, 0, 0}, {1, 1, 1, 1});
  sr->SetSize({2, 0.2f});  // 180 x 18 px
  EXPECT_EQ(PixelAfterFrame(160 + 80, 90), (Rgb{255, 255, 255}));
  // The box reaches only 9 px above the centre, so 20 px up is background. After the quarter turn
  // the long side covers that direction instead.
  EXPECT_EQ(Pixel(160, 90 - 20), (Rgb{0, 0, 0}));
  sr->transform().SetLocalEulerAngles({0, 0, 90});  // now tall and thin
  EXPECT_EQ(PixelAfterFrame(160, 90 - 80), (Rgb{255, 255, 255}));
  EXPECT_EQ(Pixel(160 + 80, 90), (Rgb{0, 0, 0}));
  sr->gameObject()->SetActive(false);
  EXPECT_EQ(PixelAfterFrame(160, 90 - 80), (Rgb{0, 0, 0}));
}

TEST_F(FrameTest, HurtFlashBlendsTowardsTheFillColour) {
  SpriteRenderer* sr = Box({0, 0, 0}, {0, 0, 1, 1});
  // Halfway from blue to white, red and green rise to 128 and blue stays at 255. An amount of 1
  // replaces the sprite's colour entirely.
  sr->SetFill({1, 1, 1, 1}, 0.5f);
  EXPECT_TRUE(Near(PixelAfterFrame(160, 90), {128, 128, 255})) << Pixel(160, 90);
  sr->SetFill({1, 0, 0, 1}, 1);
  EXPECT_TRUE(Near(PixelAfterFrame(160, 90), {255, 0, 0})) << Pixel(160, 90);
}

TEST_F(FrameTest, RenderingRunsOnlyWhenAskedHeadless) {
  Box({0, 0, 0}, {1, 1, 1, 1});
  StepFrames(2);  // headless: no frame drawn
  // Pixel is used on purpose: PixelAfterFrame would draw a frame itself and hide whether stepping
  // did.
  EXPECT_EQ(Pixel(160, 90), (Rgb{0, 0, 0}));
  // With this flag set, the next engine step draws, and the frame's statistics count the single
  // box.
  engine().renderThisFrame = true;
  StepFrames(1);
  EXPECT_EQ(Pixel(160, 90), (Rgb{255, 255, 255}));
  EXPECT_EQ(render().lastFrame().renderersDrawn, 1);
}

}  // namespace
}  // namespace dusk::test
