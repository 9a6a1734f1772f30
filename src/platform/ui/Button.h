// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

/// A button: onClick runs its listeners on a click while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  /// Clicks it as the pointer would (when active and interactable).
  void Press();
};

}  // namespace engine
