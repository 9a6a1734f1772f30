// SPDX-License-Identifier: MIT
#include <utility>

#include "LevelPlayerFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"

namespace dusk::test {
namespace {

using game::StartGameMoShi;

TEST_F(LevelPlayer, TheHpBarShrinksFromItsRightEndAsTheHeroIsHurt) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  StepSeconds(3.1);  // the loading panel is gone
  auto& render = engine().Service<engine::RenderSystem>();
  ASSERT_TRUE(render.OpenOffscreen(1280, 720));
  engine::GameObject* box = hero->gameObject()->FindPath("HPBox");
  ASSERT_NE(box, nullptr);
  // The row through the middle of the bar, and the green pixels on it.
  auto greenSpan = [&] {
    render.RenderFrame();
    engine::Vec3 at = engine::Camera::main()->WorldToScreenPoint(box->transform().position());
    // Screen points count y from the bottom, pixel rows from the top: y = 500 is read from row
    // 219.
    const int row = 720 - 1 - static_cast<int>(at.y);
    // Both stay -1 if no green is found; the span is then 0 and the width check below fails.
    int first = -1, last = -1;
    for (int x = 0; x < 1280; ++x) {
      std::uint32_t p = render.backend()->PixelAt(x, row);
      int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      if (g > 150 && r < 120 && b < 140) {
        if (first < 0) first = x;
        last = x;
      }
    }
    return std::pair{first, last};
  };
  auto [left, right] = greenSpan();
  ASSERT_GT(right - left, 30);
  hero->PlayerHit(hero->MaxHP / 2, false);
  auto [left2, right2] = greenSpan();
  EXPECT_NEAR(left2, left, 1);
  // Half the health leaves half the width, measured from the fixed left end: a bar from 600 to 660
  // must now end near 630.
  EXPECT_NEAR(right2, left + (right - left) / 2, 2);
}

}  // namespace
}  // namespace dusk::test
