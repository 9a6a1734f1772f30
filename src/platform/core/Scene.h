// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A loaded scene: its name and top-level objects, in order. Scenes live in
/// assets/scenes/<Name>.json: {"version": 1, "objects": [ object nodes as in templates ]}.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class GameObject;
  friend class Engine;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

/// The progress of a scene load that does not block.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
  bool failed = false;
};

}  // namespace engine
