// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/ui/EventTrigger.h"

namespace engine {
class PointerEventData;
}

namespace game {

/// Finds the controls of one panel's screen and wires their touch events.
class UITool {
 public:
  explicit UITool(engine::GameObject* panel) : activePanel(panel) {}

  /// The component T of the screen object, added when missing (nothing without a screen).
  template <class T>
  T* GetOrAddComponent() {
    engine::GameObject* go = activePanel.get();
    return go ? go->GetOrAddComponent<T>() : nullptr;
  }

  /// The first active object with a rectangle transform named `name`, the screen included,
  /// depth-first in hierarchy order; nothing (with a warning) when there is none.
  engine::GameObject* FindChildObject(std::string_view name) const;

  /// The component T of the child found by name, added when missing.
  template <class T>
  T* GetOrAddComponentInChildren(std::string_view name) const {
    engine::GameObject* go = FindChildObject(name);
    return go ? go->GetOrAddComponent<T>() : nullptr;
  }

  /// Appends a handler for one pointer event type to the object's event trigger (added when
  /// missing); handlers are never replaced.
  static void AddTriggersListener(engine::GameObject* obj, engine::EventTriggerType eventType,
                                  std::function<void(engine::PointerEventData&)> action);

  engine::Ref<engine::GameObject> activePanel;
};

}  // namespace game
