// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"

namespace engine {
class Tilemap;
}

namespace game {

/// Test scene: lays `tilebase` on the 10 x 10 cells (0, 0) .. (9, 9) of `tilemap` when it first
/// runs.
class GridManager : public engine::Component {
 public:
  static constexpr int kSide = 10;

  engine::Ref<engine::Tilemap> tilemap;
  engine::Sprite tilebase;

  void Start() override;
  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace game
