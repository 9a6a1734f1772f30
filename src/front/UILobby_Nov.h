// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class PointerEventData;
}  // namespace engine

namespace game {

class MaskBg;

/// UILobby_Nov: Nov "novice", the tour of the lobby.
/// The lobby's tour overlay: the hole over the squad button. A click inside the hole counts
/// as that button: the lobby step is done (SetpIndex 1) and the draw panel opens in its place.
class UILobby_Nov : public engine::Component {
 public:
  MaskBg* mask = nullptr;
  engine::Ref<engine::GameObject> targetRect;

  void Awake() override;
  void Start() override;

 private:
  void OnClick(engine::PointerEventData& e);
};

}  // namespace game
