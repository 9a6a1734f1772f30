// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

/// The exit of a room (a direct child of the room): the hero touching it hides the room and
/// goes back to the map, three units below the door it came in by.
class OutRoom : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
