// SPDX-License-Identifier: MIT
#include "BenchGame.h"

#include "data/UserMgr.h"
#include "frame/GameEnums.h"
#include "frame/LoadedObject.h"
#include "frame/StartMgr.h"
#include "game/GameRegistry.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/nav/NavAgent.h"
#include "platform/store/Prefs.h"

namespace bench {

engine::EngineOptions SeededOptions(std::uint32_t seed, std::filesystem::path dir) {
  engine::EngineOptions o;
  o.dataDir = dir.empty() ? std::filesystem::temp_directory_path() / "dusktown-bench" : dir;
  o.seeded = true;
  o.seed = seed;
  return o;
}

std::filesystem::path FreshBenchDir(const std::string& name) {
  engine::Log::SetEcho(false);
  const auto dir = std::filesystem::temp_directory_path() / ("dusktown-bench-" + name);
  std::filesystem::remove_all(dir);
  return dir;
}

BenchGame::BenchGame(const std::filesystem::path& dir, std::uint32_t seed)
    : engine(SeededOptions(seed, dir)) {
  game::RegisterAllComponents(engine.registry());
  ok = engine::Prefs::Open(dir / "store.db", error);
  engine.Service<engine::AudioSystem>().UseRecordingBackend();
}

BenchGame::~BenchGame() {
  engine.DestroyAllObjects();
  engine::Prefs::Close();
}

bool BenchGame::OpenLogin() {
  if (!ok) return false;
  if (!engine.LoadSceneNow("LoginScene") || !game::StartMgr::Inst) {
    error = "LoginScene did not load";
    return false;
  }
  engine.Step(1.0 / 60);
  return true;
}

void BenchGame::ChooseStage(int hero, int stage) {
  game::UserMgr::ChuShiHuaUser(hero);
  game::StartMgr::Inst->SetCurrentMoShi(static_cast<int>(game::StartGameMoShi::ChuangGuan));
  game::StartMgr::Inst->GameSceenIndex = stage;
}

bool BenchGame::LoadLevel() {
  if (engine.LoadSceneNow("TileMapScene")) return true;
  error = "TileMapScene did not load";
  return false;
}

bool BenchGame::EnterStage(int hero, int stage) {
  if (!OpenLogin()) return false;
  ChooseStage(hero, stage);
  return LoadLevel();
}

engine::GameObject* PlaceRole(const std::string& templateName, engine::Vec2 at) {
  const engine::Template* t = game::LoadedObject::getObject(templateName);
  if (!t) return nullptr;
  engine::GameObject* go = engine::Instantiate(*t);
  go->transform().SetPosition({at.x, at.y, 0});
  if (auto* agent = go->GetComponent<engine::NavAgent>()) agent->Warp(at);
  return go;
}

}  // namespace bench
