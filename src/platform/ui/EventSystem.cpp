// SPDX-License-Identifier: MIT
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// Turns pointer, wheel and text input into calls on handler components. One PointerEventData is
// shared by all the pointer steps and passed to the handlers: PointerDown records the press and
// drag targets, PointerMove updates the hover and, while the press is held, the drag, and
// PointerUp settles click or drop and clears those targets. Each step raycasts before it picks a
// target. Handlers may destroy objects, so targets are kept as Refs and read again after calls.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (GameObject* x = a; x; x = x->parent())
    for (GameObject* y = b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

EventSystem* EventSystem::current() {
  return Engine::Exists() ? &Engine::Instance().Service<EventSystem>() : nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
  return engine_.Service<CanvasSystem>().RaycastAll(screen);
}

bool EventSystem::IsPointerOverUI(Vec2 screen) { return !RaycastAll(screen).empty(); }

bool EventSystem::IsCovered(GameObject* uiObject) {
  auto* rt = uiObject ? RectTransform::Of(uiObject) : nullptr;
  if (!rt) return false;
  auto hits = RaycastAll(rt->worldRect().Center());
  // Nothing hit means nothing covers it, even if the object is no raycast target itself.
  if (hits.empty()) return false;
  // A hit on a child, such as a label inside a button, climbs to the object and counts as its own.
  for (GameObject* go = hits.front().gameObject.get(); go; go = go->parent())
    if (go == uiObject) return false;
  return true;
}

void EventSystem::Raycast(Vec2 position) {
  auto hits = RaycastAll(position);
  data_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  // Set on a miss too, where the result is otherwise a default one.
  data_.pointerCurrentRaycast.screenPosition = position;
  overUi_ = !hits.empty();
}

void EventSystem::HandleEnterExit(GameObject* newEnter) {
  GameObject* old = data_.pointerEnter.get();
  // With no old or no new object there is no shared ancestor to stop at, so everything still
  // hovered gets its exit. This also clears leftovers when the old object was destroyed.
  if (!newEnter || !old) {
    // A copy, because an exit handler may change the hovered list during the loop.
    auto hovered = data_.hovered;
    for (auto& h : hovered)
      ExecuteEvents::Execute<IPointerExitHandler>(
          h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data_); });
    data_.hovered.clear();
    if (!newEnter) {
      data_.pointerEnter.reset();
      return;
    }
  }
  if (old == newEnter && newEnter) return;
  // Moving from C in A/B/C to D in A/D exits C and B and enters D; A, the common ancestor, gets
  // neither event.
  GameObject* common = FindCommonRoot(old, newEnter);
  if (old) {
    for (GameObject* t = old; t && t != common; t = t->parent()) {
      // Tells whether the exit handler destroyed this object, in which case its parent can no
      // longer be read and the walk stops.
      Ref<GameObject> keep(t);
      ExecuteEvents::Execute<IPointerExitHandler>(
          t, [&](IPointerExitHandler& x) { x.OnPointerExit(data_); });
      std::erase_if(data_.hovered,
                    [&](const Ref<GameObject>& r) { return r.get() == keep.get() || !r; });
      if (!keep) break;
    }
  }
  data_.pointerEnter = newEnter;
  Ref<GameObject> target(newEnter);
  // The ancestors are collected before any handler runs, so reparenting in a handler does not
  // alter who is entered; destroyed ones are skipped.
  std::vector<Ref<GameObject>> chain;
  for (GameObject* t = newEnter; t && t != common; t = t->parent()) chain.emplace_back(t);
  for (auto& t : chain) {
    if (!t) continue;
    ExecuteEvents::Execute<IPointerEnterHandler>(
        t.get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(data_); });
    if (t) data_.hovered.push_back(t);
  }
}

void EventSystem::DeselectIfSelectionChanged(GameObject* pressed) {
  // A press inside the selected object keeps the selection. Any other press clears it, and
  // selecting the new object is left to the handlers.
  GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(pressed);
  if (handler != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selected_.get() == go) return;
  Ref<GameObject> old = selected_;
  // Changed before the handlers run, so they already see the new selection.
  selected_ = go;
  if (old)
    ExecuteEvents::Execute<IDeselectHandler>(old.get(),
                                             [&](IDeselectHandler& h) { h.OnDeselect(data_); });
  if (selected_)
    ExecuteEvents::Execute<ISelectHandler>(selected_.get(),
                                           [&](ISelectHandler& h) { h.OnSelect(data_); });
}

bool EventSystem::wantsTextInput() const {
  GameObject* go = selected_.get();
  if (!go || !go->activeInHierarchy()) return false;
  for (auto& c : go->components())
    if (auto* t = dynamic_cast<ITextInputHandler*>(c.get());
        t && c->enabled() && t->WantsTextInput())
      return true;
  return false;
}

void EventSystem::PointerDown(Vec2 position, PointerEventData::InputButton button) {
  // Only one press is tracked, so a second button first releases the earlier one at its last
  // position.
  if (held_) PointerUp(data_.position, data_.button);
  data_.delta = position - data_.position;
  data_.position = position;
  data_.button = button;
  data_.Reset();
  Raycast(position);
  GameObject* current = data_.pointerCurrentRaycast.gameObject.get();
  HandleEnterExit(current);

  data_.eligibleForClick = true;
  data_.delta = {};
  data_.dragging = false;
  data_.useDragThreshold = true;
  data_.pressPosition = position;
  data_.pointerPressRaycast = data_.pointerCurrentRaycast;
  // Done before the down handlers, so an object that selects itself in OnPointerDown stays
  // selected.
  DeselectIfSelectionChanged(current);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      current, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  // An object with only a click handler must still be recorded as pressed, or PointerUp could not
  // match it.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
  float now = static_cast<float>(engine_.unscaledTime());
  // Each press is timed from the one before: at 0.3 seconds, presses at 1.0, 1.2 and 1.4 on one
  // object count 1, 2, 3, and one at 1.8 starts again at 1.
  if (pressed && pressed == data_.lastPress.get() && now - data_.clickTime < doubleClickTime)
    ++data_.clickCount;
  else
    data_.clickCount = 1;
  data_.clickTime = now;
  data_.pointerPress = pressed;
  data_.rawPointerPress = current;
  // Searched from the object hit, not from the pressed one, so the two can differ, as with a
  // button inside a draggable list.
  data_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
  if (data_.pointerDrag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data_.pointerDrag.get(),
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
  held_ = true;
}

void EventSystem::PointerMove(Vec2 position) {
  data_.delta = position - data_.position;
  data_.position = position;
  Raycast(position);
  HandleEnterExit(data_.pointerCurrentRaycast.gameObject.get());
  if (held_) ProcessDrag();
}

void EventSystem::ProcessDrag() {
  if (!data_.pointerDrag) return;
  if (!data_.dragging) {
    float t = static_cast<float>(pixelDragThreshold);
    // Squared lengths are compared: with a threshold of 10, a move of (6, 7) gives 85 and waits,
    // while (6, 8) gives 100 and begins the drag.
    if (data_.useDragThreshold && (data_.position - data_.pressPosition).SqrLength() < t * t)
      return;
    ExecuteEvents::Execute<IBeginDragHandler>(data_.pointerDrag.get(),
                                              [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    data_.dragging = true;
  }
  // Once a different object takes the drag, the pressed one gets its up event early and loses its
  // click. When both are the same object, a click is still possible after dragging.
  if (data_.pointerPress != data_.pointerDrag) {
    ExecuteEvents::Execute<IPointerUpHandler>(data_.pointerPress.get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    data_.eligibleForClick = false;
    data_.pointerPress.reset();
    data_.rawPointerPress.reset();
  }
  ExecuteEvents::Execute<IDragHandler>(data_.pointerDrag.get(),
                                       [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::PointerUp(Vec2 position, PointerEventData::InputButton button) {
  // A release without a press only moves the pointer.
  if (!held_) {
    PointerMove(position);
    return;
  }
  // Delivers the last stretch of the drag, which may even begin it, before the release is handled.
  if (position != data_.position) PointerMove(position);
  data_.button = button;
  Raycast(position);
  GameObject* current = data_.pointerCurrentRaycast.gameObject.get();
  ExecuteEvents::Execute<IPointerUpHandler>(data_.pointerPress.get(),
                                            [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
  // The click goes out only if the release finds the same handler as the press; it takes
  // precedence over a drop.
  if (data_.pointerPress && data_.pointerPress.get() == clickHandler && data_.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(
        data_.pointerPress.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  } else if (data_.pointerDrag && data_.dragging) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(current,
                                                  [&](IDropHandler& h) { h.OnDrop(data_); });
  }
  data_.eligibleForClick = false;
  // Empty if a drag took the press away, so the next press counts as a first click.
  data_.lastPress = data_.pointerPress;
  data_.pointerPress.reset();
  data_.rawPointerPress.reset();
  // Comes after the drop, so drop handlers can still read pointerDrag.
  if (data_.pointerDrag && data_.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(data_.pointerDrag.get(),
                                            [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  data_.pointerDrag.reset();
  data_.dragging = false;
  held_ = false;
  // The pointer may now be over something else (the pressed object moved or went).
  HandleEnterExit(data_.pointerCurrentRaycast.gameObject.get());
}

void EventSystem::CancelPointer() {
  if (!held_) return;
  // Neither click nor drop is sent, and lastPress keeps its earlier value.
  ExecuteEvents::Execute<IPointerUpHandler>(data_.pointerPress.get(),
                                            [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  if (data_.pointerDrag && data_.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(data_.pointerDrag.get(),
                                            [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  data_.eligibleForClick = false;
  data_.pointerPress.reset();
  data_.rawPointerPress.reset();
  data_.pointerDrag.reset();
  data_.dragging = false;
  held_ = false;
}

void EventSystem::Scroll(Vec2 position, Vec2 delta) {
  if (position != data_.position) PointerMove(position);
  data_.scrollDelta = delta;
  Raycast(position);
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data_.pointerCurrentRaycast.gameObject.get(),
                                                  [&](IScrollHandler& h) { h.OnScroll(data_); });
  // Cleared so that later events do not carry this wheel movement.
  data_.scrollDelta = {};
}

void EventSystem::TextInput(const std::string& utf8) {
  GameObject* go = selected_.get();
  if (!go) return;
  // Goes to the selected object alone, with no search through its parents.
  ExecuteEvents::Execute<ITextInputHandler>(go, [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::EditKeyDown(EditKey key) {
  GameObject* go = selected_.get();
  if (!go) return;
  ExecuteEvents::Execute<ITextInputHandler>(go, [&](ITextInputHandler& h) { h.OnEditKey(key); });
}

}  // namespace engine
