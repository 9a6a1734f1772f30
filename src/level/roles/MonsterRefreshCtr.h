// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

/// Marks a circular area of a map (radius RefreshNumber) and logs when the hero steps in; it
/// creates nothing.
class MonsterRefreshCtr : public engine::Component {
 public:
  /// Radius of the circle trigger.
  float RefreshNumber = 5;
  /// The children of the marker.
  std::vector<engine::Ref<engine::GameObject>> pointList;

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace game
