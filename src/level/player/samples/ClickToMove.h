// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class NavAgent;
}

namespace game {

/// Test scene: while the first pointer button (or a touch) is held, the navigation agent on the
/// same object walks to the pointer's world position; reaching it is logged.
class ClickToMove : public engine::Component {
 public:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::NavAgent> agent_;
};

}  // namespace game
