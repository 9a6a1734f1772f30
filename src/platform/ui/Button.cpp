// SPDX-License-Identifier: MIT
#include "platform/ui/Button.h"

#include "platform/ui/PointerEventData.h"

namespace engine {

// Invokes onClick for a left click or a direct call, both through the same active and interactable
// check.
void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Press();
}

}  // namespace engine
