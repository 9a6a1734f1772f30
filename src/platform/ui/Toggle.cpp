// SPDX-License-Identifier: MIT
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ToggleGroup.h"

namespace engine {

// Holds an on/off state, lets a group overrule changes to it and shows it by fading a graphic.
// Clicks and setters meet in Set, which asks the group before it updates the graphic and raises
// the event. Group membership follows the enabled state: OnDisable leaves the group's list but
// keeps the reference, and OnEnable registers again.
Graphic* Toggle::graphic() const { return graphic_.get(); }

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  PlayEffect();
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::SetGroup(ToggleGroup* g) {
  SetGroupInternal(g, true);
  PlayEffect();
}

void Toggle::SetGroupInternal(ToggleGroup* g, bool setMemberValue) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  if (setMemberValue) group_ = g;
  if (g && isActiveAndEnabled()) g->RegisterToggle(this);
  // Must follow the registration. A toggle that joins while on turns the group's other toggles
  // off.
  if (g && isOn_ && isActiveAndEnabled()) g->NotifyToggleOn(this);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  // Stored before the group is asked: the toggles it turns off call AnyTogglesOn themselves and
  // must find this one on, or they would switch back on.
  isOn_ = on;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // Turning off the last toggle that is on is undone here unless the group allows it.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
      isOn_ = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  PlayEffect();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect() {
  if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.f : 0.f);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  SetGroupInternal(group_.get(), false);
  PlayEffect();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(); }

void Toggle::Fields(FieldVisitor& f) {
  Selectable::Fields(f);
  f("isOn", isOn_);
  f("graphic", graphic_);
  f("group", group_);
}

}  // namespace engine
