// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

/// The end of a map. The first time the hero reaches it, it switches itself off and, by the
/// mode: stage and tutorial end the level with the victory screen (UIGameEnd); endless places
/// the next map behind the loading panel; defence does nothing more.
class PlayerEndPoint : public engine::Component {
 public:
  /// The end point has fired.
  bool IsNext = false;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  /// What reaching the end does (once).
  void Arrive();
};

}  // namespace game
