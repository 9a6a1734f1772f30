// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"

namespace {

// From a new engine to the log-in scene's first two frames (the main manager's start). A new
// engine each time: nothing is cached between iterations but the files the system keeps.
void BM_ColdStart(benchmark::State& state) {
  const auto dir = bench::FreshBenchDir("start");
  for (auto _ : state) {
    bench::BenchGame fixture(dir);
    if (!fixture.OpenLogin()) {
      state.SkipWithError(fixture.error.c_str());
      return;
    }
    fixture.engine.Step(1.0 / 60);
  }
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond);

// From the log-in scene into stage 3 and its first three frames (the hero and the map placed).
void BM_LevelStart(benchmark::State& state) {
  const auto dir = bench::FreshBenchDir("start");
  std::unique_ptr<bench::BenchGame> fixture;
  for (auto _ : state) {
    state.PauseTiming();
    fixture.reset();  // the last level goes untimed
    fixture = std::make_unique<bench::BenchGame>(dir);
    if (!fixture->OpenLogin()) {
      state.SkipWithError(fixture->error.c_str());
      return;
    }
    fixture->ChooseStage(10001, 3);
    state.ResumeTiming();
    if (!fixture->LoadLevel()) {
      state.SkipWithError(fixture->error.c_str());
      return;
    }
    for (int i = 0; i < 3; ++i) fixture->engine.Step(1.0 / 60);
  }
  fixture.reset();
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMillisecond);

}  // namespace
