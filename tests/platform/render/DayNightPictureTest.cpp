// SPDX-License-Identifier: MIT
#include <string>

#include "RenderTestBase.h"
#include "platform/render/Camera.h"
#include "platform/render/Light2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Tilemap.h"

namespace dusk::test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::SpriteRenderer;

// Checks by pixel colour how tiles, night light, lamps and pivots come out in a finished frame.
// The helpers build a scene from a camera, a global light and white pictures tinted and sized per
// case. PixelAfterFrame draws before it reads, while Pixel reads the frame already drawn, so a
// scene change shows only after the former. Night multiplies a colour by this grey: a channel of
// 204 becomes 204 * 0.156 = 32.
constexpr float kNight = 0.156f;  // the night's grey level

class DayNightPicture : public RenderTestBase {
 protected:
  engine::Camera* MakeCamera(float halfHeight, engine::Vec2 at, Color background) {
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition({at.x, at.y, -10});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(halfHeight);
    cam->SetBackgroundColor(background);
    return cam;
  }
  engine::Light2D* Night() {
    auto* light = GameObject::Create("Global Light 2D")->AddComponent<engine::Light2D>();
    light->SetColor({kNight, kNight, kNight, 1});
    return light;
  }
  SpriteRenderer* Picture(engine::Vec2 at, engine::Vec2 size, Color color, int layer = 0) {
    auto* go = GameObject::Create("picture");
    go->transform().SetPosition({at.x, at.y, 0});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Load("EngineTest/White"));
    sr->SetSize(size);
    sr->SetColor(color);
    sr->SetSortingLayer(layer);
    return sr;
  }
};

// A ground of one-unit tiles seen at scales and offsets where tile edges fall between pixels.
struct SeamCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters and digits.
  std::string name;
  int width, height;
  float halfHeight, cameraX, cameraY;
};

class TileSeams : public DayNightPicture, public ::testing::WithParamInterface<SeamCase> {};

TEST_P(TileSeams, NeighbouringTilesShareWholePixelEdges) {
  const SeamCase& c = GetParam();
  // Replaces the target opened in SetUp, so the loops below must use the case's size and not kW
  // and kH.
  ASSERT_TRUE(render().OpenOffscreen(c.width, c.height));
  MakeCamera(c.halfHeight, {c.cameraX, c.cameraY}, {1, 0, 0, 1});
  auto* map = GameObject::Create("Ground")->AddComponent<engine::Tilemap>();
  Sprite tile = Sprite::Load("EngineTest/White");
  // The ground must reach past the view on each side, or its outer edge would count as a seam. The
  // widest view spans about 11.6 units either side of the camera, well inside these 60.
  for (int y = -40; y < 40; ++y)
    for (int x = -60; x < 60; ++x) map->SetTile({x, y}, tile);
  render().RenderFrame();
  int seams = 0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (Pixel(x, y) != Rgb{255, 255, 255} && ++seams == 1)
        ADD_FAILURE() << "background shows through at (" << x << ", " << y << "): " << Pixel(x, y);
  EXPECT_EQ(seams, 0);
}

// The scales are about 55.4, 43.3 and 17.3 px per unit, so tile edges cannot all land on whole
// pixels.
INSTANTIATE_TEST_SUITE_P(Sizes, TileSeams,
                         ::testing::Values(SeamCase{"Hd", 1280, 720, 6.5f, 0.37f, 0.21f},
                                           SeamCase{"Odd", 1001, 563, 6.5f, 3.13f, -1.7f},
                                           SeamCase{"Small", 333, 187, 5.4f, 0.5f, 0.5f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DayNightPicture, TheGroundBeyondThePicturesDarkensAtNight) {
  MakeCamera(1, {0, 0}, {0.5f, 0.5f, 0.5f, 1});
  EXPECT_TRUE(Near(PixelAfterFrame(10, 10), {128, 128, 128})) << Pixel(10, 10);
  Night();
  EXPECT_TRUE(Near(PixelAfterFrame(10, 10), {20, 20, 20})) << Pixel(10, 10);
  // Also when a lamp is in view (the light map is drawn).
  Picture({0, 0}, {0.4f, 0.4f}, Color::White())->SetIsLight(true);
  // The lamp covers only 36 px around the centre, so this corner stays at night level: 128 * 0.156
  // = 20.
  EXPECT_TRUE(Near(PixelAfterFrame(10, 10), {20, 20, 20})) << Pixel(10, 10);
}

TEST_F(DayNightPicture, ALampsGlowLightsTheStreetUnderItInTheStreetsOwnColours) {
  MakeCamera(1, {0, 0}, Color::Black());  // 90 px per unit
  Night();
  Picture({0, 0}, {4, 2}, {0.8f, 0.2f, 0.2f, 1});  // a red street filling the view
  // One unit is 90 px, so the glow spans x from 115 to 205: pixel 160 lies under it and pixel 20
  // outside.
  SpriteRenderer* lamp = Picture({0, 0}, {1, 1}, Color::White(), 20);
  lamp->SetIsLight(true);
  // Under the lamp the street shows as by day; beside it the night darkens it.
  EXPECT_TRUE(Near(PixelAfterFrame(160, 90), {204, 51, 51})) << Pixel(160, 90);
  EXPECT_TRUE(Near(Pixel(20, 90), {32, 8, 8})) << Pixel(20, 90);
  // A dimmer glow lights less, on top of the night.
  lamp->SetColor({1, 1, 1, 0.5f});
  // The glow's alpha adds to the night: 0.156 + 0.5 = 0.656, and 204 * 0.656 = 134. At full alpha
  // the sum passes 1, yet the street shows no brighter than its own colour.
  EXPECT_TRUE(Near(PixelAfterFrame(160, 90), {134, 33, 33})) << Pixel(160, 90);
  lamp->gameObject()->SetActive(false);
  EXPECT_TRUE(Near(PixelAfterFrame(160, 90), {32, 8, 8})) << Pixel(160, 90);
}

TEST_F(DayNightPicture, ABarWithItsPivotAtOneEndShrinksTowardsThatEnd) {
  MakeCamera(1, {0, 0}, Color::Black());
  SpriteRenderer* bar = Picture({-1, 0}, {2, 0.2f}, {0, 1, 0, 1});
  // With the pivot at the left end, x = -1 is where the bar starts: 160 - 90 = 70. Two units are
  // 180 px, which ends at 249; one unit ends at 159.
  bar->SetPivot({0, 0.5f});
  // Draws a frame and returns the first and last green column of the middle row, or -1 for both
  // when none is green.
  auto extent = [&] {
    render().RenderFrame();
    int first = -1, last = -1;
    for (int x = 0; x < kW; ++x)
      if (Pixel(x, 90).g > 128) {
        if (first < 0) first = x;
        last = x;
      }
    return std::pair{first, last};
  };
  EXPECT_EQ(extent(), (std::pair{70, 249}));
  bar->SetSize({1, 0.2f});
  EXPECT_EQ(extent(), (std::pair{70, 159}));
}

}  // namespace
}  // namespace dusk::test
