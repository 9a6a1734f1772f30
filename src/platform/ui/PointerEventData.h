// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"

namespace engine {

/// One hit of a pointer ray: the object of the graphic hit and where.
struct RaycastResult {
  Ref<GameObject> gameObject;
  /// The camera of the hit graphic's canvas (empty for an overlay canvas).
  Ref<Camera> eventCamera;
  Vec2 screenPosition;
  Vec3 worldPosition;
  /// Drawing order (higher is on top) and the root canvas's sorting order.
  int depth = 0;
  int sortingOrder = 0;
  bool isValid() const { return gameObject.get() != nullptr; }
  void Clear() { *this = RaycastResult{}; }
};

/// The state of the pointer handed to every pointer handler, as Unity's pointer event data:
/// positions in screen pixels (origin bottom left), the raycast under the pointer now and at
/// the press, and the objects that received the enter, the press and the drag.
class PointerEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  int pointerId = -1;
  InputButton button = InputButton::Left;
  Vec2 position;
  /// Movement since the previous pointer event.
  Vec2 delta;
  Vec2 pressPosition;
  /// Wheel movement in pixels (y up).
  Vec2 scrollDelta;

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  /// The object the pointer is over (that received enter).
  Ref<GameObject> pointerEnter;
  /// The object that took the press (its down handler, else its click handler).
  Ref<GameObject> pointerPress;
  /// The object under the pointer at the press.
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> lastPress;
  /// The object that receives drag events.
  Ref<GameObject> pointerDrag;
  /// The objects that received enter and not yet exit, innermost first.
  std::vector<Ref<GameObject>> hovered;

  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0;

  Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.get(); }
  Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.get(); }
  bool IsPointerMoving() const { return delta.SqrLength() > 0; }
  bool IsScrolling() const { return scrollDelta.SqrLength() > 0; }

  /// Marks the event as used (handlers may check it).
  void Use() { used_ = true; }
  bool used() const { return used_; }
  void Reset() { used_ = false; }

 private:
  bool used_ = false;
};

}  // namespace engine
