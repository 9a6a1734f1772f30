// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace game {

/// A panel's template path and name. Two UIType objects are the same key only if they are the
/// same object: every panel makes its own, so every panel object has a key of its own.
class UIType {
 public:
  explicit UIType(std::string path);
  const std::string& Name() const { return Name_; }
  const std::string& Path() const { return Path_; }

 private:
  std::string Name_;
  std::string Path_;
};

}  // namespace game
