// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/nav/NavMeshSource.h"

namespace engine {

class Engine;
class NavAgent;
class NavMesh;

/// The navigation of the engine: built meshes cached by key, the active mesh the agents walk on,
/// and the agents, moved in each fixed step right after the physics step (so an agent never ends
/// a step off its mesh). Reached through `Engine::Instance().Service<NavSystem>()`.
class NavSystem : public Subsystem {
 public:
  explicit NavSystem(Engine& engine);
  ~NavSystem() override;

  void FixedStep(float dt) override;
  /// After the physics step.
  int Order() const override { return 10; }

  /// The mesh cached under `key`, built from `source` the first time; nullptr (with the reason
  /// logged) when it cannot be built. A failed build is not retried under the same key.
  std::shared_ptr<NavMesh> GetOrBuild(const std::string& key, const NavMeshSource& source,
                                      const NavMeshBuildSettings& settings = {});
  std::shared_ptr<NavMesh> Cached(const std::string& key) const;
  void ClearCache() { cache_.clear(); }

  /// `owner` (any pointer, e.g. a surface component) makes `mesh` the active mesh, replacing what
  /// it set before; the mesh set last by an owner that has not withdrawn it is the active one.
  void SetActiveMesh(const void* owner, std::shared_ptr<NavMesh> mesh);
  /// Withdraws what `owner` set; the mesh set before it becomes active again.
  void ClearActiveMesh(const void* owner);
  /// nullptr when no mesh is set: agents then stand still.
  const std::shared_ptr<NavMesh>& activeMesh() const;

  const std::vector<NavAgent*>& agents() const { return agents_; }

 private:
  friend class NavAgent;
  void AddAgent(NavAgent& agent);
  void RemoveAgent(NavAgent& agent);

  std::map<std::string, std::shared_ptr<NavMesh>, std::less<>> cache_;
  std::vector<std::pair<const void*, std::shared_ptr<NavMesh>>> active_;
  std::vector<NavAgent*> agents_;
  std::shared_ptr<NavMesh> none_;
};

}  // namespace engine
