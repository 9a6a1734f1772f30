// SPDX-License-Identifier: MIT
#include "app/DevCrowd.h"

#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "frame/CommonText.h"
#include "frame/GameEnums.h"
#include "frame/LoadedObject.h"
#include "level/player/GameUI.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/RoleControl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"

namespace dusk {
namespace {

constexpr int kTriesPerZombie = 40;
constexpr float kOnTheSpot = 0.05f;  // a point this close to the walkable one asked for is it

}  // namespace

// Asked again until it answers true. Each early false comes before anything is changed, so waiting
// for the hero, the HUD, the shown scene or the mesh costs nothing. Once placing begins it answers
// true even if some zombies found no spot, so the crowd is not placed twice.
bool DevCrowd::FillWhenReady(int count) {
  if (count <= 0) return true;
  game::PlayerCtr* hero = game::PlayerCtr::GetInstance;
  game::GameUI* hud = game::GameUI::Instance;
  if (!hero || !hud || !hero->CurrentScene || !hero->CurrentScene->activeSelf()) return false;
  const auto& mesh = engine::Engine::Instance().Service<engine::NavSystem>().activeMesh();
  if (!mesh) return false;
  // The day ends now: the crowd fights with its night statistics.
  if (hud->DayState == game::DayAndNightState::Day) hud->TimeCtr = 0;

  const engine::Vec3 at = hero->transform().position();
  std::mt19937 rng(static_cast<unsigned>(count));  // its own: the game's sequence is untouched
  // Seeded with the count, the draws repeat: the same count round the same spot on the same mesh
  // asks for the same points.
  std::uniform_real_distribution<float> angle(0, 6.2831853f), reach(kNear, kFar);
  int placed = 0;
  for (int i = 0; i < count; ++i) {
    std::optional<engine::Vec2> spot;
    for (int t = 0; t < kTriesPerZombie && !spot; ++t) {
      const float a = angle(rng), r = reach(rng);
      const engine::Vec2 asked{at.x + r * std::cos(a), at.y + r * std::sin(a)};
      // A point off the mesh comes back moved to its nearest walkable neighbour. Taking only
      // points that moved less than 0.05 keeps the crowd from piling up along the edges of walls.
      if (auto p = mesh->NearestPoint(asked, 1);
          p && engine::Vec2::Distance(*p, asked) < kOnTheSpot)
        spot = p;
    }
    if (!spot) continue;
    // The ids go round from 5001 to 5010, so i = 12 gives 5003.
    const int id = 5001 + i % 10;
    const std::string name = id == 5001 ? "5001-" + std::to_string(i % 5) : std::to_string(id);
    const engine::Template* t = game::LoadedObject::getObject(name);
    if (!t) continue;
    engine::GameObject* go = engine::Instantiate(*t);
    hero->SetTransormInfo(go);
    go->transform().SetPosition({spot->x, spot->y, 0});
    if (auto* agent = go->GetComponent<engine::NavAgent>()) agent->Warp(*spot);
    if (auto* zombie = go->GetComponent<game::RoleControl>())
      zombie->SetRoleTagAndLayer(game::CommonText::Enemy, id);
    // Counts what really stands there: a zombie without a spot or a template is passed over, so
    // the log may name fewer than asked for.
    ++placed;
  }
  engine::Log::Info("dev.crowd: 英雄周围放下 " + std::to_string(placed) + " 只僵尸");
  return true;
}

}  // namespace dusk
