// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace game {

/// Development overlay: frames per second and the number of roles the hero sees, shown in the
/// Text on its object (when it has one).
class test : public engine::Component {
 public:
  float updateInterval = 0.5f;
  int cnt = 0;
  float accum = 0;
  std::string stringFps;
  /// How many roles the hero sees; set by the level once it exists.
  static std::function<int()> SeenRoles;

  void Update() override;
};

}  // namespace game
