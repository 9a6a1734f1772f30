// SPDX-License-Identifier: MIT
#include <SDL.h>

#include "RenderTestBase.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Tilemap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace dusk::test {
namespace {

using engine::GameObject;

// A window of an odd size on SDL's dummy video driver, read back from its framebuffer.
class WindowPicture : public RenderTestBase {
 protected:
  void SetUp() override {
    RenderTestBase::SetUp();
    render().CloseBackend();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (!render().OpenWindow(1001, 700, "test", false))
      GTEST_SKIP() << "SDL cannot open a dummy window here";
    surface = SDL_GetWindowSurface(render().backend()->window());
    if (!surface) GTEST_SKIP() << "the dummy window has no framebuffer";
  }
  /// Reads the framebuffer as it was last shown.
  void Capture() {
    if (shot) SDL_FreeSurface(shot);
    shot = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  }
  void TearDown() override {
    if (shot) SDL_FreeSurface(shot);
    RenderTestBase::TearDown();
  }
  Rgb WindowPixel(int x, int y) const {
    Uint32 p = static_cast<Uint32*>(shot->pixels)[y * shot->pitch / 4 + x];
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
            static_cast<int>(p & 0xff)};
  }
  SDL_Surface* shot = nullptr;
  SDL_Surface* surface = nullptr;
};

TEST_F(WindowPicture, BlackBarsAroundTheSeamlessGroundAndAPanelsDimmingOverAllOfIt) {
  ASSERT_EQ(render().width(), 1001);
  ASSERT_EQ(render().height(), 563);
  auto* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0.29f, 0.43f, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(6.5f);
  camera->SetBackgroundColor({1, 0, 0, 1});  // shows through any seam
  auto* map = GameObject::Create("Ground")->AddComponent<engine::Tilemap>();
  engine::Sprite tile = engine::Sprite::Load("EngineTest/White");
  for (int y = -10; y < 10; ++y)
    for (int x = -15; x < 15; ++x) map->SetTile({x, y}, tile);
  // A panel's dimming: a stretched black image at 0.6 on the root canvas.
  auto* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* dim = GameObject::Create("Mask", canvas);
  auto* rt = dim->AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  dim->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});

  render().RenderFrame();
  Capture();
  ASSERT_NE(shot, nullptr);
  // The 16:9 picture fills the width: bars above and below it.
  const int top = (700 - 563) / 2;
  int wrong = 0;
  for (int y = 0; y < 700; y += 3)
    for (int x = 0; x < 1001; ++x) {
      const bool bar = y < top - 1 || y > top + 563;
      const bool edge = y >= top - 1 && y <= top + 1;
      const bool edgeBottom = y >= top + 562 && y <= top + 564;
      if (edge || edgeBottom) continue;  // scaling may blend the picture's first row
      Rgb want = bar ? Rgb{0, 0, 0} : Rgb{102, 102, 102};
      if (!Near(WindowPixel(x, y), want) && ++wrong <= 3)
        ADD_FAILURE() << "(" << x << ", " << y << ") is " << WindowPixel(x, y) << ", want " << want;
    }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace dusk::test
