// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Sequence.h"

namespace engine {
class GameObject;
class PointerEventData;
}  // namespace engine

namespace game {

class MaskBg;

/// UIChouKa_Nov: Nov "novice", the tour of the draw panel (ChouKa "draw").
/// The draw panel's tour overlay, four steps shown one at a time (the children of "Mask"):
///   1. the role list ("Target_1"), then the detail view ("Target_2"): each press moves on;
///   2. the ten-draw button ("Target_3"): a press opens the ten-draw without spending a free one;
///   3. drag a role into the squad ("Target_4", a hand showing how): the overlay lets the press
///      through to the real cards and waits for the drop (NovSetpAction);
///   4. the squad ("Target_5"): a press ends the tour.
/// It stays alive behind the ten-draw panel and comes back at step 3 with the draw panel.
class UIChouKa_Nov : public engine::Component {
 public:
  int SetpListCount = 0;
  int CurSetp = 1;
  std::vector<engine::Ref<engine::GameObject>> SetpGo;
  MaskBg* mask = nullptr;
  engine::Ref<engine::GameObject> maskGo;
  /// The hand of step 1, and the animated hand of step 3.
  engine::Ref<engine::GameObject> ShouGo, AnimGo;

  /// Where the hand of step 1 points at its second target.
  static constexpr float SecondTargetHandX = 283, SecondTargetHandY = -188;

  /// Shows the step that SetpIndex (or else CurSetp) calls for and opens its hole.
  void StartSetp();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnPress(engine::PointerEventData& e);
  void OnDragDone();
  engine::GameObject* Step(int step) const;
  engine::GameObject* StepChild(int step, const char* name) const;
  /// Whether the overlay's own root takes presses (off while the player drags through the hole).
  void CatchPresses(bool on);
  engine::Sequence handLoop_;
};

}  // namespace game
