// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"

namespace game {

/// Sets up the lobby scene when its object is created: the loading panel (or the panel pushed
/// while the scene loaded) makes way for the lobby, and the root canvas takes the scene's camera.
class SceneCtr : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace game
