// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/RoleManage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace {

// One frame of stage 3 with the hero walking by the stick and 200 pooled objects in use.
void BM_LevelStep(benchmark::State& state) {
  // The fixture owns the engine, so it has to outlive each reference and pointer taken below.
  bench::BenchGame fixture(bench::FreshBenchDir("level"));
  engine::Engine& engine = fixture.engine;
  if (!fixture.EnterStage(10001, 3)) {
    state.SkipWithError(fixture.error.c_str());
    return;
  }
  for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60);
  // Both pointers are read after the three untimed steps, and a null in either skips the run.
  game::PlayerCtr* hero = game::PlayerCtr::GetInstance;
  game::RoleManage* manage = game::RoleManage::Inst;
  if (!hero || !manage) {
    state.SkipWithError("no hero or no role manager");
    return;
  }
  // A null from the manager leaves a gap in the load. The rest form a grid 20 wide: i = 45 lands
  // at (2 + 5, 1 + 2) = (7, 3).
  for (int i = 0; i < 200; ++i)
    if (engine::GameObject* go = manage->GetObjGameObject("Effect/Hit1"))
      go->transform().SetPosition(
          {2.f + static_cast<float>(i % 20), 1.f + static_cast<float>(i / 20)});

  auto& input = engine.Service<engine::Input>();
  const engine::Vec3 start = hero->transform().position();
  // One press holds for the whole run; the matching release comes after the loop.
  input.InjectKeyDown(engine::KeyCode::D);
  int frames = 0;
  for (auto _ : state) {
    engine.Step(1.0 / 60);
    // 300 frames of 1/60 s are 5 s of walking between two resets.
    if (++frames % 300 == 0) {  // back to the start before the road ends
      state.PauseTiming();
      hero->transform().SetPosition(start);
      state.ResumeTiming();
    }
  }
  input.InjectKeyUp(engine::KeyCode::D);
}
BENCHMARK(BM_LevelStep)->Unit(benchmark::kMicrosecond);

}  // namespace
