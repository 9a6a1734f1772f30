// SPDX-License-Identifier: MIT
#include "level/player/DaoJuFresh.h"

#include <string>

#include "data/CsvCtr.h"
#include "data/rows/RefreshData.h"
#include "frame/CommonText.h"
#include "frame/LoadedObject.h"
#include "frame/StartMgr.h"
#include "level/player/Weapon.h"
#include "level/roles/RoleControl.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace game {
namespace {

constexpr const char* kGroundItem = "WeaponDaoJu";
constexpr int kPercent = 100;

bool IsHero(const engine::Collider2D& other) {
  const engine::GameObject* go = other.gameObject();
  return go && go->CompareTag(CommonText::Player);
}

}  // namespace

void DaoJuFresh::Fields(engine::FieldVisitor& f) {
  f("ID", ID);
  f("IsRoom", IsRoom);
}

// A row set before the point first shows (as a test does) is kept.
void DaoJuFresh::LookUpRow() {
  if (rowLookedUp_ || Data) return;
  rowLookedUp_ = true;
  const CsvCtr* tables = StartMgr::CsvCtr();
  if (!tables) return;  // no tables at all: the start-up has said so already
  Data = tables->GetDaoJuRefreshInfo(ID);
  if (!Data)
    engine::Log::Error("DaoJuFresh: 刷新点配置表里没有刷新点 " + std::to_string(ID) + "（" +
                       gameObject()->name() + "），该点不会刷新");
}

// A room point tries once per visit. Its wait counts from the last visit that refreshed, in
// wall-clock time, so it goes on while the game is paused or closed; the first visit always
// refreshes. Something still lying here from an earlier visit is never joined by a second thing.
void DaoJuFresh::OnEnable() {
  LookUpRow();
  if (!IsRoom) return;
  Curretnable = engine::Clock::NowLocal();
  const auto away = Curretnable.TotalSeconds() - dateTimeDisAble.TotalSeconds();
  if (static_cast<double>(away) > TimeToRefresh && !Occupied()) {
    IsFresh = true;
    FreshDaoJu();
  }
}

void DaoJuFresh::OnDisable() {
  PlayerInNumber = 0;
  if (!IsRoom || !IsFresh) return;
  IsFresh = false;
  dateTimeDisAble = engine::Clock::NowLocal();
}

void DaoJuFresh::Start() {
  if (Data) TimeToRefresh = Data->RreshTime;
  // The marker only shows where the point is while the map is laid out.
  if (auto* marker = gameObject()->GetComponent<engine::SpriteRenderer>())
    marker->SetEnabled(false);
}

void DaoJuFresh::OnTriggerEnter2D(engine::Collider2D& other) {
  if (IsHero(other)) ++PlayerInNumber;
}

void DaoJuFresh::OnTriggerExit2D(engine::Collider2D& other) {
  if (IsHero(other) && PlayerInNumber > 0) --PlayerInNumber;
}

bool DaoJuFresh::Occupied() const { return gameObject()->childCount() > 0; }

// The wait starts once the thing put down is gone; a map point then tries again after
// TimeToRefresh seconds, but only while the hero stands in it.
void DaoJuFresh::Update() {
  if (OReadyFresh) {
    if (Occupied()) return;
    OReadyFresh = false;
    TimeLerp = 0;
  }
  if (IsRoom) return;
  TimeLerp += engine::Time::deltaTime();
  if (TimeLerp >= TimeToRefresh && PlayerInNumber == kHeroInside) FreshDaoJu();
}

void DaoJuFresh::FreshDaoJu() {
  if (!Data || Data->ShuaXinId.empty()) {
    OReadyFresh = false;
    TimeLerp = 0;
    return;
  }
  if (engine::Random::Range(0, kPercent) >= Data->RreshGaiLv) {
    OReadyFresh = false;  // missed: the next try is one waiting time later
    TimeLerp = 0;
    return;
  }
  const int pick = engine::Random::Range(0, static_cast<int>(Data->ShuaXinId.size()));
  const int id = Data->ShuaXinId[static_cast<std::size_t>(pick)];
  OReadyFresh = PutDown(id) != nullptr;
  if (!OReadyFresh) TimeLerp = 0;
}

engine::GameObject* DaoJuFresh::PutDown(int id) {
  const bool role = id >= kFirstRole && id <= kLastRole;
  const bool zombie = id >= kFirstZombie;
  const std::string name = role || zombie ? std::to_string(id) : std::string(kGroundItem);
  const engine::Template* tmpl = LoadedObject::getObject(name);
  if (!tmpl) {
    engine::Log::Error("DaoJuFresh: 资源缓存中没有模板 \"" + name + "\"（刷新点 " +
                       std::to_string(ID) + "，" + gameObject()->name() + "）");
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(*tmpl, gameObject());
  go->transform().SetLocalPosition({0, 0, 0});
  if (role || zombie) {
    if (RoleControl* ctr = RoleControl::Of(go))
      ctr->SetRoleTagAndLayer(role ? CommonText::Npc : CommonText::Enemy, id);
  } else if (auto* item = go->GetComponent<Weapon>()) {
    item->SetDaoJuId(id);
  }
  engine::Log::Info("DaoJuFresh: " + gameObject()->name() + " 刷出 " + std::to_string(id));
  return go;
}

}  // namespace game
