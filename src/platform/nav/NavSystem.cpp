// SPDX-License-Identifier: MIT
#include "platform/nav/NavSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"

namespace engine {

// Keeps the built meshes by key, a stack of active meshes by owner and the list of agents it
// steps. The last entry of the stack is the mesh in force, so withdrawing it uncovers the one
// before. FixedStep moves the agents first and only then fires the arrival events.
NavSystem::NavSystem(Engine&) {}

NavSystem::~NavSystem() {
  // Agents may outlive the system and must not keep a pointer to it.
  for (auto* a : agents_) a->system_ = nullptr;
}

std::shared_ptr<NavMesh> NavSystem::GetOrBuild(const std::string& key, const NavMeshSource& source,
                                               const NavMeshBuildSettings& settings) {
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  std::string error;
  auto mesh = NavMeshBuilder::Build(source, settings, error);
  if (!mesh) Log::Error("navigation mesh '" + key + "': " + error);
  // Stored even when null, so a failing key is built and logged once until the cache is cleared.
  cache_[key] = mesh;
  return mesh;
}

std::shared_ptr<NavMesh> NavSystem::Cached(const std::string& key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : it->second;
}

void NavSystem::SetActiveMesh(const void* owner, std::shared_ptr<NavMesh> mesh) {
  // Removing the old entry first leaves one per owner and moves it to the top: after A, B and A
  // again the stack is B, A.
  ClearActiveMesh(owner);
  if (mesh) active_.emplace_back(owner, std::move(mesh));
}

void NavSystem::ClearActiveMesh(const void* owner) {
  std::erase_if(active_, [owner](const auto& e) { return e.first == owner; });
}

const std::shared_ptr<NavMesh>& NavSystem::activeMesh() const {
  // Returning a reference needs a lasting null pointer, which `none_` provides.
  return active_.empty() ? none_ : active_.back().second;
}

void NavSystem::AddAgent(NavAgent& agent) {
  // A second entry would move the agent twice per step.
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavSystem::RemoveAgent(NavAgent& agent) { std::erase(agents_, &agent); }

void NavSystem::FixedStep(float dt) {
  // Arrivals are announced after every agent has moved, so a listener that sends agents
  // elsewhere or switches them off does not disturb this walk.
  std::vector<std::pair<Ref<NavAgent>, std::uint64_t>> arrived;
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    NavAgent* a = agents_[i];
    // The serial marks which destination was reached; if it has changed by the time the events
    // fire, the arrival is dropped.
    if (a->Advance(dt)) arrived.emplace_back(a, a->destinationSerial_);
  }
  for (auto& [ref, serial] : arrived)
    if (NavAgent* a = ref.get(); a && a->destinationSerial_ == serial && a->isActiveAndEnabled())
      a->OnDestinationReached.Invoke();
}

}  // namespace engine
