// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchGame.h"
#include "level/player/BulletCtr.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/RoleControl.h"
#include "level/roles/RoleManage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

constexpr int kFightZombies = 100;
constexpr int kFightSurvivors = 20;
constexpr float kUnbreakable = 1e6f;

// One frame of stage 3 with the hero and 20 band members fighting 100 zombies along the road at
// the start (sight, targets, paths, bites, blows, sweeps, swings, shots, physics, animation),
// zombies of the five commonest kinds. Nobody dies, so the fight goes on for as long as the
// benchmark runs. The first argument is the number of bullets kept in flight all the time (0 or
// 100), the second the hero (10001 to 10005; the band fights at range, so hero 10005 shoots).
void BM_LevelFight(benchmark::State& state) {
  bench::BenchGame fixture(bench::FreshBenchDir("fight"));
  engine::Engine& engine = fixture.engine;
  if (!fixture.EnterStage(static_cast<int>(state.range(1)), 3)) {
    state.SkipWithError(fixture.error.c_str());
    return;
  }
  for (int i = 0; i < 200; ++i) engine.Step(1.0 / 60);  // the map is shown after 3 s
  game::PlayerCtr* hero = game::PlayerCtr::GetInstance;
  game::RoleManage* manage = game::RoleManage::Inst;
  if (!hero || !manage || hero->HeroID != state.range(1)) {
    state.SkipWithError("no hero of that id or no role manager");
    return;
  }
  hero->MaxHP = hero->CurrentHp = kUnbreakable;
  hero->CurrentDanYaoNumber = 1000000;
  const engine::Vec2 start = hero->transform().position();

  std::vector<game::RoleControl*> band = bench::PlaceSurvivors(kFightSurvivors, start);
  engine.Step(1.0 / 60);
  engine.Step(1.0 / 60);  // they meet the hero and join
  for (std::size_t i = 0; i < band.size(); ++i) {
    band[i]->MaxHp = band[i]->HP = kUnbreakable;
    bench::MoveRole(band[i]->gameObject(), {start.x + 1.5f + static_cast<float>(i % 10) * 0.8f,
                                            start.y - 0.6f + static_cast<float>(i / 10) * 1.2f});
  }
  std::vector<game::RoleControl*> zombies;
  for (int i = 0; i < kFightZombies; ++i) {
    const engine::Vec2 at{start.x + 6 + static_cast<float>(i % 25) * 0.9f,
                          start.y - 1.2f + static_cast<float>(i / 25) * 0.8f};
    // Common zombies (which reel from every hit) and the four kinds that bite on regardless.
    const int id = 5001 + i % 5;
    game::RoleControl* zombie = bench::PlaceZombie(id, i % 5, at);
    if (!zombie) continue;
    zombie->MaxHp = zombie->HP = kUnbreakable;
    zombie->EnemyVisualLookPlayer(band[static_cast<std::size_t>(i) % band.size()]->gameObject(),
                                  true);
    zombies.push_back(zombie);
  }
  if (band.size() != kFightSurvivors || zombies.size() != kFightZombies) {
    state.SkipWithError("role templates missing");
    return;
  }
  // A quarter of the band picks up rifles and the band fights at range: they shoot, the others
  // strike.
  bench::ArmWithRifles(band, 4);
  hero->CheckAttackType(false);

  const int bullets = static_cast<int>(state.range(0));
  std::vector<game::BulletCtr*> flying;
  auto keepFlying = [&] {
    bench::KeepBulletsFlying(flying, bullets, {start.x + 3, start.y},
                             [](int i) { return -60.f - static_cast<float>(i % 60); });
  };

  for (int i = 0; i < 120; ++i) engine.Step(1.0 / 60);  // the fight is on

  for (auto _ : state) {
    if (bullets > 0) {
      state.PauseTiming();
      keepFlying();
      state.ResumeTiming();
    }
    engine.Step(1.0 / 60);
  }
}
BENCHMARK(BM_LevelFight)
    ->ArgsProduct({{0, 100}, {10001, 10002, 10003, 10004, 10005}})
    ->ArgNames({"bullets", "hero"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
