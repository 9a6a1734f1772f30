// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"

namespace game {

/// Stands in the first scene until the permission and play-time checks exist: it goes straight
/// on to the log-in scene.
class GamePermissionGate : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
