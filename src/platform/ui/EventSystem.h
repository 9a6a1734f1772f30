// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class Engine;
class GameObject;

/// Turns pointer input into UI events, as Unity's event system with a mouse: the topmost
/// raycast target under the pointer is the object hit; presses, clicks, drags, drops and wheel
/// go to the nearest object up from it that handles them. A click needs the press and the
/// release on the same handler; a drag begins once the pointer has moved `pixelDragThreshold`
/// pixels from the press, and the drag handler found at the press receives begin, drag and end
/// (its own object need not be under the pointer). The input subsystem feeds it, in order, the
/// events it pumped or was given; positions are screen pixels, origin bottom left.
class EventSystem : public Subsystem {
 public:
  explicit EventSystem(Engine& engine);
  /// The engine's event system (made on first use); nullptr with no engine.
  static EventSystem* current();

  void PointerDown(Vec2 position,
                   PointerEventData::InputButton button = PointerEventData::InputButton::Left);
  void PointerMove(Vec2 position);
  void PointerUp(Vec2 position,
                 PointerEventData::InputButton button = PointerEventData::InputButton::Left);
  void Scroll(Vec2 position, Vec2 delta);
  /// Releases a held press without a click and ends a drag (the window lost focus).
  void CancelPointer();
  /// Typed text and editing keys for the selected object.
  void TextInput(const std::string& utf8);
  void EditKeyDown(EditKey key);

  /// True when the last pointer event hit a UI raycast target.
  bool IsPointerOverGameObject() const { return overUi_; }
  /// True when a UI raycast target lies under the screen point now.
  bool IsPointerOverUI(Vec2 screen);
  std::vector<RaycastResult> RaycastAll(Vec2 screen);
  /// True when a press at the centre of the UI object's rectangle would land on some other
  /// object's raycast target (a panel over it), not on the object or one of its children.
  bool IsCovered(GameObject* uiObject);

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go);
  /// True while the selected object wants typed text (an input field being edited).
  bool wantsTextInput() const;

  bool pointerHeld() const { return held_; }
  const PointerEventData& pointerData() const { return data_; }
  /// Pixels the pointer must move from the press before a drag begins; 10 like Unity's.
  int pixelDragThreshold = 10;
  /// Seconds between two presses that count as a double click.
  float doubleClickTime = 0.3f;

 private:
  void Raycast(Vec2 position);
  void HandleEnterExit(GameObject* newEnter);
  void ProcessDrag();
  void DeselectIfSelectionChanged(GameObject* pressed);

  Engine& engine_;
  PointerEventData data_;
  Ref<GameObject> selected_;
  bool held_ = false;
  bool overUi_ = false;
};

}  // namespace engine
