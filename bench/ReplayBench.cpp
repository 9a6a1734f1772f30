// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "app/App.h"
#include "app/ReplayRecorder.h"
#include "level/player/PlayerCtr.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace {

// A minute of the bot's endless run (the zombies harden with every map), recorded once.
std::filesystem::path BusyMinute() {
  static const std::filesystem::path file = [] {
    const auto dir = bench::FreshBenchDir("replay-minute");
    std::vector<std::string> args{"--headless", "--data-dir",  dir.string(), "--seed",
                                  "5",          "--log-level", "off",        "--autoplay",
                                  "--level",    "endless",     "--seconds",  "63"};
    std::ostringstream out, err;
    dusk::RunApp(args, out, err);
    auto kept = dusk::ReplayRecorder::Kept(dir / "replays");
    return kept.empty() ? std::filesystem::path{} : kept.front();
  }();
  return file;
}

// Playing that minute back headless as `dusktown --headless --replay FILE` does: reading the
// file, the log-in scene, the level and its 3600 frames with every second's hash checked.
void BM_ReplayMinute(benchmark::State& state) {
  const auto file = BusyMinute();
  if (file.empty()) {
    state.SkipWithError("no replay was recorded");
    return;
  }
  const std::vector<std::string> args{"--headless", "--log-level", "off", "--replay",
                                      file.string()};
  for (auto _ : state) {
    std::ostringstream out, err;
    if (dusk::RunApp(args, out, err) != 0) {
      state.SkipWithError(("the replay did not play back: " + err.str()).c_str());
      return;
    }
  }
}
BENCHMARK(BM_ReplayMinute)->Unit(benchmark::kMillisecond);

// BM_LevelStep with the level being recorded: the difference is what recording costs a frame
// (the frame time, the stick's keys, a hash every 60 frames, the writes and a flush a second).
void BM_LevelStepRecorded(benchmark::State& state) {
  bench::BenchGame fixture(bench::FreshBenchDir("level-recorded"));
  engine::Engine& engine = fixture.engine;
  dusk::ReplayRecorder recorder(engine);
  if (!fixture.EnterStage(10001, 3) || !recorder.recording()) {
    state.SkipWithError(fixture.error.empty() ? "nothing recorded" : fixture.error.c_str());
    return;
  }
  auto step = [&] {
    recorder.BeforeStep(1.0 / 60);
    engine.Step(1.0 / 60);
    recorder.AfterFrame();
  };
  for (int i = 0; i < 3; ++i) step();
  game::PlayerCtr* hero = game::PlayerCtr::GetInstance;
  auto& input = engine.Service<engine::Input>();
  const engine::Vec3 start = hero->transform().position();
  input.InjectKeyDown(engine::KeyCode::D);
  int frames = 0;
  for (auto _ : state) {
    step();
    if (++frames % 300 == 0) {  // back to the start before the road ends
      state.PauseTiming();
      hero->transform().SetPosition(start);
      state.ResumeTiming();
    }
  }
  input.InjectKeyUp(engine::KeyCode::D);
}
BENCHMARK(BM_LevelStepRecorded)->Unit(benchmark::kMicrosecond);

// The recorder's own share of a recorded frame of BM_LevelStep's level, timed alone: noting the
// frame time, the frame's count, its input, and every 60th frame the hash, the line and a flush.
void BM_ReplayRecordingPerFrame(benchmark::State& state) {
  bench::BenchGame fixture(bench::FreshBenchDir("level-recording"));
  engine::Engine& engine = fixture.engine;
  dusk::ReplayRecorder recorder(engine);
  if (!fixture.EnterStage(10001, 3) || !recorder.recording()) {
    state.SkipWithError(fixture.error.empty() ? "nothing recorded" : fixture.error.c_str());
    return;
  }
  for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60);
  auto& input = engine.Service<engine::Input>();
  int frames = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    // The stick turns now and then: input to write.
    if (++frames % 30 == 0)
      input.InjectAxis(engine::GamepadAxis::LeftX, (frames % 60) ? 1.f : -1.f);
    auto t0 = Clock::now();
    recorder.BeforeStep(1.0 / 60);
    auto t1 = Clock::now();
    engine.Step(1.0 / 60);  // the input's lines are written inside the step, timed below
    auto t2 = Clock::now();
    recorder.AfterFrame();
    auto t3 = Clock::now();
    (void)t2;
    state.SetIterationTime(std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count());
  }
}
BENCHMARK(BM_ReplayRecordingPerFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
