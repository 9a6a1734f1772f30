// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/UserMgr.h"
#include "frame/GameEnums.h"
#include "frame/StartMgr.h"
#include "game/GameRegistry.h"
#include "level/player/GameUI.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/RoleControl.h"
#include "level/roles/RoleManage.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace {

// A new engine each time: nothing is cached between iterations but the files the system keeps.
struct Start {
  explicit Start(const std::filesystem::path& dir) : engine(Options(dir)) {
    game::RegisterAllComponents(engine.registry());
    auto& r = engine.registry();
    r.Register<game::GameUI>("GameUI");
    r.Register<game::PlayerCtr>("PlayerCtr");
    r.Register<game::RoleManage>("RoleManage");
    r.Register<game::RoleControl>("RoleControl");
    std::string error;
    ok = engine::Prefs::Open(dir / "store.db", error);
    engine.Service<engine::AudioSystem>().UseRecordingBackend();
  }
  ~Start() {
    engine.DestroyAllObjects();
    engine::Prefs::Close();
  }
  static engine::EngineOptions Options(const std::filesystem::path& dir) {
    engine::EngineOptions o;
    o.dataDir = dir;
    o.seeded = true;
    o.seed = 3;
    return o;
  }
  engine::Engine engine;
  bool ok = false;
};

std::filesystem::path BenchDir() {
  engine::Log::SetEcho(false);
  const auto dir = std::filesystem::temp_directory_path() / "dusktown-bench-start";
  std::filesystem::remove_all(dir);
  return dir;
}

// From a new engine to the log-in scene's first two frames (the main manager's start).
void BM_ColdStart(benchmark::State& state) {
  const auto dir = BenchDir();
  for (auto _ : state) {
    Start s(dir);
    if (!s.ok || !s.engine.LoadSceneNow("LoginScene")) {
      state.SkipWithError("LoginScene did not load");
      return;
    }
    s.engine.Step(1.0 / 60);
    s.engine.Step(1.0 / 60);
  }
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond);

// From the log-in scene into stage 3 and its first three frames (the hero and the map placed).
void BM_LevelStart(benchmark::State& state) {
  const auto dir = BenchDir();
  std::unique_ptr<Start> s;
  for (auto _ : state) {
    state.PauseTiming();
    s.reset();  // the last level goes untimed
    s = std::make_unique<Start>(dir);
    if (!s->ok || !s->engine.LoadSceneNow("LoginScene") || !game::StartMgr::Inst) {
      state.SkipWithError("LoginScene did not load");
      return;
    }
    s->engine.Step(1.0 / 60);
    game::UserMgr::ChuShiHuaUser(10001);
    game::StartMgr::Inst->SetCurrentMoShi(static_cast<int>(game::StartGameMoShi::ChuangGuan));
    game::StartMgr::Inst->GameSceenIndex = 3;
    state.ResumeTiming();
    if (!s->engine.LoadSceneNow("TileMapScene")) {
      state.SkipWithError("TileMapScene did not load");
      return;
    }
    for (int i = 0; i < 3; ++i) s->engine.Step(1.0 / 60);
  }
  s.reset();
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMillisecond);

}  // namespace
