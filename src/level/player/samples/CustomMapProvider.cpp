// SPDX-License-Identifier: MIT
#include "level/player/samples/CustomMapProvider.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavSystem.h"

namespace game {

// Builds the sample map and keeps it active from OnEnable to OnDisable, with the component itself
// as the key.
engine::NavMeshSource CustomMapProvider::Map() {
  engine::NavMeshSource map;
  map.walkable.push_back({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
  map.obstacles.push_back({{-5, -5}, {-5, 5}, {5, 5}, {5, -5}});
  return map;
}

void CustomMapProvider::OnEnable() {
  auto& nav = engine::Engine::Instance().Service<engine::NavSystem>();
  nav.SetActiveMesh(this, nav.GetOrBuild("CustomMapProvider", Map()));
}

void CustomMapProvider::OnDisable() {
  // FindService can give null, unlike the reference from Service, so disabling copes with a
  // missing navigation service.
  if (auto* nav = engine::Engine::Instance().FindService<engine::NavSystem>())
    nav->ClearActiveMesh(this);
}

}  // namespace game
