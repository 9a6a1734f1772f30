// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/UserMgr.h"
#include "frame/GameEnums.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "game/GameRegistry.h"
#include "level/player/GameUI.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/RoleControl.h"
#include "level/roles/RoleManage.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"

namespace {

// One frame of stage 3 with the hero walking by the stick and 200 pooled objects in use.
void BM_LevelStep(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const auto dir = std::filesystem::temp_directory_path() / "dusktown-bench-level";
  std::filesystem::remove_all(dir);
  engine::EngineOptions o;
  o.dataDir = dir;
  o.seeded = true;
  o.seed = 3;
  engine::Engine engine(o);
  game::RegisterAllComponents(engine.registry());
  auto& r = engine.registry();
  r.Register<game::GameUI>("GameUI");
  r.Register<game::PlayerCtr>("PlayerCtr");
  r.Register<game::RoleManage>("RoleManage");
  r.Register<game::RoleControl>("RoleControl");
  std::string error;
  if (!engine::Prefs::Open(dir / "store.db", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine.Service<engine::AudioSystem>().UseRecordingBackend();
  if (!engine.LoadSceneNow("LoginScene") || !game::StartMgr::Inst) {
    state.SkipWithError("LoginScene did not load");
    return;
  }
  engine.Step(1.0 / 60);
  game::UserMgr::ChuShiHuaUser(10001);
  game::StartMgr::Inst->SetCurrentMoShi(static_cast<int>(game::StartGameMoShi::ChuangGuan));
  game::StartMgr::Inst->GameSceenIndex = 3;
  if (!engine.LoadSceneNow("TileMapScene")) {
    state.SkipWithError("TileMapScene did not load");
    return;
  }
  for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60);
  game::PlayerCtr* hero = game::PlayerCtr::GetInstance;
  game::RoleManage* manage = game::RoleManage::Inst;
  if (!hero || !manage) {
    state.SkipWithError("no hero or no role manager");
    return;
  }
  for (int i = 0; i < 200; ++i)
    if (engine::GameObject* go = manage->GetObjGameObject("Effect/Hit1"))
      go->transform().SetPosition(
          {2.f + static_cast<float>(i % 20), 1.f + static_cast<float>(i / 20)});

  auto& input = engine.Service<engine::Input>();
  const engine::Vec3 start = hero->transform().position();
  input.InjectKeyDown(engine::KeyCode::D);
  int frames = 0;
  for (auto _ : state) {
    engine.Step(1.0 / 60);
    if (++frames % 300 == 0) {  // back to the start before the road ends
      state.PauseTiming();
      hero->transform().SetPosition(start);
      state.ResumeTiming();
    }
  }
  input.InjectKeyUp(engine::KeyCode::D);
  engine.DestroyAllObjects();
  engine::Prefs::Close();
}
BENCHMARK(BM_LevelStep)->Unit(benchmark::kMicrosecond);

}  // namespace
