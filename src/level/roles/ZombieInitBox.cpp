// SPDX-License-Identifier: MIT
#include "level/roles/ZombieInitBox.h"

#include <string>

#include "frame/CommonText.h"
#include "frame/LoadedObject.h"
#include "level/roles/RoleControl.h"
#include "level/roles/ZombieType.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

// Fills the empty child points of a map area with zombies, one after another. Awake has to collect
// the points first, as each run works from pointList. Two paths start InitZombie: Update, once
// enough presence time has added up, and OnEnable, when a room was left long enough ago. A run
// zeroes TimeLerp as its first step, which puts the next run from Update a full RefreshAllTime of
// presence away.
void ZombieInitBox::Fields(engine::FieldVisitor& f) {
  f("RefreshTime", RefreshTime);
  f("RefreshAllTime", RefreshAllTime);
  f("IsRoom", IsRoom);
}

void ZombieInitBox::Awake() {
  pointList.clear();
  for (const auto& child : gameObject()->children()) {
    pointList.emplace_back(child.get());
    // The marker only shows where the point is while the map is laid out.
    if (auto* marker = child->GetComponent<engine::SpriteRenderer>()) marker->SetEnabled(false);
  }
}

void ZombieInitBox::OnEnable() {
  if (!IsRoom) return;
  // The stamp starts at MinValue, so a room's first enabling counts as a very long absence and
  // fills it. The test is strict on whole seconds: with RefreshAllTime at 30, 30 seconds away do
  // nothing and 31 refill.
  const std::int64_t away =
      engine::Clock::NowLocal().TotalSeconds() - dateTimeDisAble.TotalSeconds();
  if (static_cast<double>(away) > RefreshAllTime) {
    IsFresh = true;
    StartCoroutine(InitZombie());
  }
}

void ZombieInitBox::OnDisable() {
  // A visit without a refill leaves the old stamp, so absence still counts from the earlier leave:
  // left at 0, back at 20, left at 25, back at 40 gives 40 seconds and a refill.
  if (!IsRoom || !IsFresh) return;
  IsFresh = false;
  dateTimeDisAble = engine::Clock::NowLocal();
}

void ZombieInitBox::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject()->CompareTag(CommonText::Player)) ++PlayerInNumber;
}

void ZombieInitBox::OnTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject()->CompareTag(CommonText::Player)) --PlayerInNumber;
}

void ZombieInitBox::Update() {
  // Leaving only pauses TimeLerp: after a run, 20 seconds now and 10 on a later visit reach 30.
  if (PlayerInNumber != kHeroInside) return;
  TimeLerp += engine::Time::deltaTime();
  if (TimeLerp >= RefreshAllTime) StartCoroutine(InitZombie());
}

engine::Routine ZombieInitBox::InitZombie() {
  TimeLerp = 0;
  // Walks a copy: the points stay, but the box may go with its map while the run waits.
  const std::vector<engine::Ref<engine::GameObject>> points = pointList;
  for (const auto& ref : points) {
    engine::GameObject* point = ref.get();
    // Taken points are skipped without a wait, so three empty points out of five fill at about 0,
    // 1 and 2 seconds by default.
    if (!point || point->childCount() > 0) continue;
    const std::string look = "5001-" + std::to_string(engine::Random::Range(0, kLooks));
    const engine::Template* tmpl = LoadedObject::getObject(look);
    // A missing template ends the whole run; the points after this one wait for a later run.
    if (!tmpl) {
      engine::Log::Error("ZombieInitBox: 资源缓存中没有僵尸模板 \"" + look + "\"");
      co_return;
    }
    engine::GameObject* zombie = engine::Instantiate(*tmpl, point);
    zombie->transform().SetLocalPosition({0, 0, 0});
    if (RoleControl* role = RoleControl::Of(zombie))
      role->SetRoleTagAndLayer(CommonText::Enemy, static_cast<int>(ZombieType::PuTongZombie));
    engine::Log::Info("ZombieInitBox: " + gameObject()->name() + "/" + point->name() +
                      " 刷出僵尸 " + look);
    co_await engine::WaitForSeconds{RefreshTime};
  }
}

}  // namespace game
