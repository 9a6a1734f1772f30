// SPDX-License-Identifier: MIT
// The HP bars over survivors and zombies, as drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "LevelRolesFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace dusk::test {
namespace {

using game::RoleControl;

/// The first and last pixel of the row through `role`'s HP bar, over the role, whose colour
/// passes `fill`.
std::pair<int, int> FillSpan(engine::RenderSystem& render, const RoleControl* role,
                             const std::function<bool(int, int, int)>& fill) {
  // The pixels come from the last drawn frame, so a new one is needed after each hit or the old
  // bar would be measured.
  render.RenderFrame();
  const engine::Vec3 at =
      engine::Camera::main()->WorldToScreenPoint(role->hpGo->transform().position());
  // Screen y counts up from the bottom and pixel rows count down from the top, so a y of 400 is
  // row 319. The 720 must match the height opened by the test.
  const int row = 720 - 1 - static_cast<int>(at.y);
  const engine::Vec3 over =
      engine::Camera::main()->WorldToScreenPoint(role->transform().position());
  int first = -1, last = -1;
  // Searching 60 pixels to each side of the role keeps other things in the same row out of the
  // span.
  for (int x = static_cast<int>(over.x) - 60; x < static_cast<int>(over.x) + 60; ++x) {
    const std::uint32_t p = render.backend()->PixelAt(x, row);
    if (fill((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff)) {
      if (first < 0) first = x;
      last = x;
    }
  }
  // Stays {-1, -1} when nothing matches; the width is then 0 and the caller's minimum of 20 fails.
  return {first, last};
}

TEST_F(LevelRoles, SurvivorAndZombieHpBarsShrinkFromTheirRightEnd) {
  auto& render = engine().Service<engine::RenderSystem>();
  ASSERT_TRUE(render.OpenOffscreen(1280, 720));
  RoleControl* survivor = Survivor(1008, {HeroAt().x + 1, HeroAt().y + 2});
  RoleControl* zombie = Zombie(5002, {HeroAt().x + 3, HeroAt().y});
  survivor->agent->maxSpeed = 0;  // it stands where it was put, not at its place in the band
  zombie->agent->maxSpeed = 0;
  const auto green = [](int r, int g, int b) { return g > 150 && r < 120 && b < 140; };
  const auto red = [](int r, int g, int b) { return r > 180 && g < 110 && b < 110; };
  struct Case {
    RoleControl* role;
    std::function<bool(int, int, int)> fill;
    std::function<void(float)> hurt;
  };
  const Case cases[] = {
      {survivor, green, [survivor](float hp) { survivor->NpcHit(hp, true); }},
      {zombie, red, [zombie](float hp) { zombie->EnemyHit(nullptr, hp); }},
  };
  for (const Case& c : cases) {
    c.hurt(c.role->MaxHp / 4);
    auto [left, right] = FillSpan(render, c.role, c.fill);
    ASSERT_GT(right - left, 20) << c.role->RoleJueSeID << ": the bar shows when hurt";
    c.hurt(c.role->MaxHp * 3 / 8);  // from three quarters down to three eighths
    auto [left2, right2] = FillSpan(render, c.role, c.fill);
    EXPECT_NEAR(left2, left, 1) << c.role->RoleJueSeID << ": the left end stays";
    EXPECT_NEAR(right2, left + (right - left) / 2, 2) << c.role->RoleJueSeID;
  }
}

}  // namespace
}  // namespace dusk::test
