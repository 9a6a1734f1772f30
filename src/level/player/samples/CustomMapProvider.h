// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/nav/NavMeshSource.h"

namespace game {

/// Test scene: while enabled, the navigation walks on a fixed map, the square from (-10, -10)
/// to (10, 10) with the square from (-5, -5) to (5, 5) cut out of it.
class CustomMapProvider : public engine::Component {
 public:
  /// The fixed outline and its obstacle.
  static engine::NavMeshSource Map();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
