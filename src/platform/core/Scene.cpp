// SPDX-License-Identifier: MIT
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace engine {

// Holds a scene's name and owns its root objects, handing them out as plain pointers that the
// caller must not delete.
Scene::Scene(std::string name) : name_(std::move(name)) {}
// Defined here because destroying the roots needs the complete GameObject type, which the header
// only declares.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

}  // namespace engine
