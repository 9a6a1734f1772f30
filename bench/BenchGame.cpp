// SPDX-License-Identifier: MIT
#include "BenchGame.h"

#include <unistd.h>

#include <string>
#include <system_error>
#include <vector>

#include "data/CsvCtr.h"
#include "data/UserMgr.h"
#include "data/rows/WeaponData.h"
#include "frame/CommonText.h"
#include "frame/GameEnums.h"
#include "frame/LoadedObject.h"
#include "frame/StartMgr.h"
#include "game/GameRegistry.h"
#include "level/player/BulletCtr.h"
#include "level/player/Weapon.h"
#include "level/roles/RoleControl.h"
#include "level/roles/RoleManage.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/nav/NavAgent.h"
#include "platform/store/Prefs.h"

namespace bench {

// The fallback folder has no process id in its name, so processes that leave `dir` empty share it;
// FreshBenchDir gives each process a folder of its own.
engine::EngineOptions SeededOptions(std::uint32_t seed, std::filesystem::path dir) {
  engine::EngineOptions o;
  o.dataDir = dir.empty() ? std::filesystem::temp_directory_path() / "dusktown-bench" : dir;
  o.seeded = true;
  o.seed = seed;
  return o;
}

std::filesystem::path FreshBenchDir(const std::string& name) {
  engine::Log::SetEcho(false);
  // By process, so two benchmark runs side by side do not share a store; gone at exit.
  struct Made {
    std::vector<std::filesystem::path> dirs;
    // Runs when the process exits normally. The error code overload keeps a failed removal from
    // throwing out of a destructor.
    ~Made() {
      std::error_code ignored;
      for (const auto& d : dirs) std::filesystem::remove_all(d, ignored);
    }
  };
  static Made made;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("dusktown-bench-" + name + "-" + std::to_string(::getpid()));
  // Calling again with the same name in one process empties the same folder, so a game that still
  // uses it must be gone first. Unlike the removal at exit, a failure here throws.
  std::filesystem::remove_all(dir);
  made.dirs.push_back(dir);
  return dir;
}

BenchGame::BenchGame(const std::filesystem::path& dir, std::uint32_t seed)
    : engine(SeededOptions(seed, dir)) {
  game::RegisterAllComponents(engine.registry());
  // A failed open does not throw: it leaves `ok` false, and OpenLogin then refuses to go on.
  ok = engine::Prefs::Open(dir / "store.db", error);
  engine.Service<engine::AudioSystem>().UseRecordingBackend();
}

BenchGame::~BenchGame() {
  // Objects go first, while the store is still open and the engine, a member destroyed after this
  // body, still exists.
  engine.DestroyAllObjects();
  engine::Prefs::Close();
}

bool BenchGame::OpenLogin() {
  if (!ok) return false;
  // The manager is checked along with the scene because ChooseStage uses `StartMgr::Inst` without
  // a test of its own.
  if (!engine.LoadSceneNow("LoginScene") || !game::StartMgr::Inst) {
    error = "LoginScene did not load";
    return false;
  }
  engine.Step(1.0 / 60);
  return true;
}

// Call only after OpenLogin has returned true, and before LoadLevel.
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
  MoveRole(go, at);
  return go;
}

void MoveRole(engine::GameObject* go, engine::Vec2 at) {
  go->transform().SetPosition({at.x, at.y, 0});
  // An object without an agent is moved by its transform alone.
  if (auto* agent = go->GetComponent<engine::NavAgent>()) agent->Warp(at);
}

std::vector<game::RoleControl*> PlaceSurvivors(int count, engine::Vec2 at) {
  std::vector<game::RoleControl*> band;
  for (int i = 0; i < count; ++i) {
    // 7 and 29 share no factor, so the first 29 survivors get different ids from 1000 to 1028:
    // 1000, 1007, 1014, 1021, 1028, then 1006 (35 % 29 = 6). The 30th starts over at 1000.
    const int id = 1000 + (i * 7) % 29;
    engine::GameObject* go = PlaceRole(std::to_string(id), at);
    if (!go) continue;
    auto* role = go->GetComponent<game::RoleControl>();
    role->SetRoleTagAndLayer(game::CommonText::Npc, id);
    band.push_back(role);
  }
  return band;
}

game::RoleControl* PlaceZombie(int id, int look, engine::Vec2 at) {
  // Only 5001 has its look in the template name: id 5001 with look 3 gives "5001-3", while 5004
  // gives "5004" whatever the look.
  engine::GameObject* go =
      PlaceRole(id == 5001 ? "5001-" + std::to_string(look) : std::to_string(id), at);
  if (!go) return nullptr;
  auto* zombie = go->GetComponent<game::RoleControl>();
  zombie->SetRoleTagAndLayer(game::CommonText::Enemy, id);
  return zombie;
}

// `every` must be at least 1, since 0 would never move past the first member. A band of 30 with
// `every` 3 arms indices 0, 3 and so on to 27, ten in all.
void ArmWithRifles(const std::vector<game::RoleControl*>& band, std::size_t every) {
  const game::WeaponData* rifle = game::StartMgr::CsvCtr()->GetWeaponData(125);
  for (std::size_t i = 0; i < band.size(); i += every)
    if (auto* item = game::RoleManage::Inst->GetWuQiObj<game::Weapon>("WeaponDaoJu")) {
      item->SetDaoJuId(rifle->ID);
      band[i]->GetWeaponCDLerp = band[i]->GetWeaponCD;
      band[i]->GetWeaponFunc(item->gameObject(), rifle->ID, band[i]->gameObject());
    }
}

void KeepBulletsFlying(std::vector<game::BulletCtr*>& flying, int count, engine::Vec2 from,
                       const std::function<float(int)>& angleOf) {
  // The list grows but never shrinks. New slots are null, so the loop below fills them at once.
  if (static_cast<int>(flying.size()) < count) flying.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    game::BulletCtr*& b = flying[static_cast<std::size_t>(i)];
    if (b && b->gameObject()->activeSelf() && b->IsMove) continue;
    // `b` refers to the slot, so the new bullet replaces the spent one there. When the pool gives
    // none, the slot stays null and the next call tries again.
    b = game::RoleManage::Inst->GetObj<game::BulletCtr>(game::CommonText::BulletPath);
    if (!b) continue;
    b->transform().SetPosition({from.x, from.y, 0});
    b->SetMove(true, {0, 0, angleOf(i)}, 20, 0, nullptr);
  }
}

}  // namespace bench
