// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {
class Collider2D;
}

namespace game {

/// The relay of a sight circle: sits on the object of a circular trigger and passes on the
/// contacts of the hero ("Player"), survivors ("Npc") and zombies ("Enemy") to whoever listens
/// (the role controller, the hero controller). Other tags are ignored.
class VisualField : public engine::Component {
 public:
  /// The collider that entered (true) or left (false) the circle.
  engine::Event<engine::Collider2D*, bool> VisualFieldAction;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  void Relay(engine::Collider2D& other, bool isLooked);
};

}  // namespace game
