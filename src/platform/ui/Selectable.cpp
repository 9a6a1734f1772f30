// SPDX-License-Identifier: MIT
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

// Turns pointer and selection events into one tint on a control's target graphic, and stores the
// colours of its states as JSON. The handlers each record a flag and call UpdateTint, which picks
// a colour from the flags and IsInteractable. LateUpdate repeats that, and OnDisable clears the
// flags and the tint.
bool FieldCodec<ColorBlock>::Read(const Json& j, ColorBlock& v, FieldContext& ctx) {
  if (!j.is_object()) return false;
  auto color = [&](const char* name, Color& c) {
    if (auto it = j.find(name); it != j.end()) return FieldCodec<Color>::Read(*it, c, ctx);
    return true;
  };
  // A missing member counts as success and keeps its value. The first unreadable colour ends the
  // chain, so later colours stay as they were, while those already read remain changed.
  bool ok = color("normalColor", v.normalColor) && color("highlightedColor", v.highlightedColor) &&
            color("pressedColor", v.pressedColor) && color("selectedColor", v.selectedColor) &&
            color("disabledColor", v.disabledColor);
  v.colorMultiplier = j.value("colorMultiplier", v.colorMultiplier);
  return ok;
}

Json FieldCodec<ColorBlock>::Write(const ColorBlock& v, FieldContext& ctx) {
  return Json{{"normalColor", FieldCodec<Color>::Write(v.normalColor, ctx)},
              {"highlightedColor", FieldCodec<Color>::Write(v.highlightedColor, ctx)},
              {"pressedColor", FieldCodec<Color>::Write(v.pressedColor, ctx)},
              {"selectedColor", FieldCodec<Color>::Write(v.selectedColor, ctx)},
              {"disabledColor", FieldCodec<Color>::Write(v.disabledColor, ctx)},
              {"colorMultiplier", v.colorMultiplier}};
}

bool Selectable::IsInteractable() const {
  return interactable_ && gameObject() && CanvasGroup::InteractableFor(gameObject());
}

// Falls back to a Graphic on the control's own object when none is assigned.
Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = targetGraphic_.get()) return g;
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }

void Selectable::UpdateTint() {
  Graphic* g = targetGraphic();
  if (!g) return;
  if (transition != Transition::ColorTint) {
    g->SetTint(Color::White());
    return;
  }
  // Order decides: disabled beats pressed, then highlighted, then selected. A press shows only
  // while the pointer is inside, so dragging off drops it and returning brings it back.
  Color c = colors.normalColor;
  if (!IsInteractable())
    c = colors.disabledColor;
  else if (down_ && inside_)
    c = colors.pressedColor;
  else if (inside_)
    c = colors.highlightedColor;
  else if (selected_)
    c = colors.selectedColor;
  float m = colors.colorMultiplier;
  // Alpha is multiplied too: with a multiplier of 2, the default disabled colour 0.78 with alpha
  // 0.5 becomes fully opaque white.
  g->SetTint({Clamp01(c.r * m), Clamp01(c.g * m), Clamp01(c.b * m), Clamp01(c.a * m)});
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  // A control that is not interactable is not selected, yet the press is still recorded; the tint
  // shows disabled meanwhile.
  if (IsInteractable())
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
  down_ = true;
  UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  down_ = false;
  UpdateTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  inside_ = true;
  UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  inside_ = false;
  UpdateTint();
}

void Selectable::OnSelect(PointerEventData&) {
  selected_ = true;
  UpdateTint();
}

void Selectable::OnDeselect(PointerEventData&) {
  selected_ = false;
  UpdateTint();
}

void Selectable::OnEnable() { UpdateTint(); }

void Selectable::OnDisable() {
  // Without this reset a control disabled during a press would come back looking pressed.
  inside_ = down_ = selected_ = false;
  if (Graphic* g = targetGraphic()) g->SetTint(Color::White());
}

// SetInteractable, the public colours and the canvas groups above can change without an event
// here, so the tint is worked out anew each frame.
void Selectable::LateUpdate() { UpdateTint(); }

void Selectable::Fields(FieldVisitor& f) {
  f("interactable", interactable_);
  f("targetGraphic", targetGraphic_);
  f("transition", transition);
  f("colors", colors);
}

}  // namespace engine
