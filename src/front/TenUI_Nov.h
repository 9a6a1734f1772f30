// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"

namespace engine {
class PointerEventData;
}

namespace game {

class MaskBg;

/// TenUI_Nov: Nov "novice", the tour of the ten-draw panel (TenUI).
/// The ten-draw's tour overlay, added once the first ten-draw's results are shown: the hole over
/// "OkBtn". A click inside the hole counts as that button: the tour moves to the drag step
/// (SetpIndex 5) and the draw panel comes back, with its living overlay on top.
class TenUI_Nov : public engine::Component {
 public:
  MaskBg* mask = nullptr;

  void Awake() override;
  void Start() override;

 private:
  void OnClick(engine::PointerEventData& e);
};

}  // namespace game
