// SPDX-License-Identifier: MIT
#include "level/player/FreshRoom.h"

#include <cmath>
#include <string>

#include "frame/CommonText.h"
#include "level/player/PlayerCtr.h"
#include "level/player/WeightedChoice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace game {
namespace {

constexpr const char* kEntry = "PlayerInit";

// `half` is half the width and height, and the edges count as inside: with centre 0 and half 1, a
// point at 1 is in and one at 1.01 is out. Rotation plays no part.
bool Inside(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 half) {
  return std::fabs(p.x - centre.x) <= half.x && std::fabs(p.y - centre.y) <= half.y;
}

// Without a main camera the answer is a point a billion units away on both axes, so Covers finds
// no door of ordinary size under it.
engine::Vec2 WorldPoint(engine::Vec2 screen) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return {1e9f, 1e9f};
  const engine::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y};
}

}  // namespace

void FreshRoom::Fields(engine::FieldVisitor& f) {
  f("RoomList", RoomList);
  f("QuanZhong", QuanZhong);
}

void FreshRoom::Start() {
  GetIndex = ChooseByWeight(QuanZhong);
  chosen_ = true;
}

// A click needs both halves on the door: the press sets pressed_, and the release enters only if
// pressed_ is set and the pointer is still over the door. Every release clears pressed_, so
// dragging off the door cancels the click.
void FreshRoom::OnEnable() {
  auto& input = engine::Engine::Instance().Service<engine::Input>();
  input.onWorldPointerDown.Add(
      this, [this](engine::Vec2 screen) { pressed_ = Covers(WorldPoint(screen)); });
  input.onWorldPointerUp.Add(this, [this](engine::Vec2 screen) {
    const bool click = pressed_ && Covers(WorldPoint(screen));
    pressed_ = false;
    if (click) EnterRoom();
  });
}

void FreshRoom::OnDisable() {
  // Forgets a press that is still held, so a release after the door is enabled again does not
  // count as a click.
  pressed_ = false;
  if (auto* input = engine::Engine::Instance().FindService<engine::Input>()) {
    input->onWorldPointerDown.Remove(this);
    input->onWorldPointerUp.Remove(this);
  }
}

// The room lives at the top of the scene, so it would outlast the map that holds its door.
void FreshRoom::OnDestroy() {
  if (go) engine::Destroy(go.get());
}

void FreshRoom::OnTriggerEnter2D(engine::Collider2D& other) {
  const engine::GameObject* toucher = other.gameObject();
  if (toucher && toucher->CompareTag(CommonText::Player)) EnterRoom();
}

// Tests the box first, centred on the door's position plus its offset, then each sprite among the
// door and its children, so a picture reaching beyond the box can be clicked too.
bool FreshRoom::Covers(engine::Vec2 world) const {
  const engine::Vec2 at = transform().position();
  if (auto* box = gameObject()->GetComponent<engine::BoxCollider2D>())
    if (Inside(world, at + box->offset, box->size * 0.5f)) return true;
  for (auto* picture : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
    if (Inside(world, picture->transform().position(), picture->drawnSize() * 0.5f)) return true;
  return false;
}

// Picks, makes or shows the room, then finds its entry, and moves the hero last, so a failure at
// an earlier step leaves the hero on the map.
void FreshRoom::EnterRoom() {
  PlayerCtr* hero = PlayerCtr::GetInstance;
  // Only a hero standing on this map walks in, and only once per visit.
  if (!hero || hero->IsRoom || hero->roleState == RoleState::Die || !isActiveAndEnabled()) return;
  // An entry that comes before Start has run makes the choice here.
  if (!chosen_) {
    GetIndex = ChooseByWeight(QuanZhong);
    chosen_ = true;
  }
  if (!go) {
    const engine::Template* tmpl = static_cast<std::size_t>(GetIndex) < RoomList.size()
                                       ? RoomList[static_cast<std::size_t>(GetIndex)].get()
                                       : nullptr;
    if (!tmpl) {
      engine::Log::Error("FreshRoom: 门 " + gameObject()->name() + " 的第 " +
                         std::to_string(GetIndex) + " 个房间模板无法加载");
      return;
    }
    // Made under a holder at the door, so the room wakes (and builds its paths) where it stands.
    engine::GameObject* holder = engine::GameObject::Create("RoomHolder");
    holder->transform().SetPosition(transform().position());
    go = engine::Instantiate(*tmpl, holder);
    // Detached before the holder is destroyed, so the room does not go with its parent.
    go->SetParent(nullptr, true);
    engine::Destroy(holder);
  } else {
    go->SetActive(true);
  }
  engine::GameObject* entry = go->FindPath(kEntry);
  // A room without an entry is hidden again but stays in `go`, so the next attempt shows this same
  // room instead of making another.
  if (!entry) {
    engine::Log::Error("FreshRoom: 房间 " + go->name() + " 没有 PlayerInit");
    go->SetActive(false);
    return;
  }
  hero->InRoom(entry, transform().position());
}

}  // namespace game
