// SPDX-License-Identifier: MIT
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

/// An area survivors may not leave (a room's floor): a survivor that leaves it is announced
/// through ActionCallBack::OutNpcCallBackAction, and the hero's controller brings a living band
/// member back onto the hero. A survivor brings two colliders; it has left once both are out.
class OutNpcComeBack : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void OnDisable() override;

 private:
  std::vector<std::pair<engine::Ref<engine::GameObject>, int>> inside_;
};

}  // namespace game
