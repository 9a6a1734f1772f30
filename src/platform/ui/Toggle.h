// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

class ToggleGroup;

/// An on/off switch. A click flips it; its check graphic shows while it is on. In a toggle group
/// turning one on turns the others off, and (unless the group allows all off) the one that is
/// on cannot be clicked off. onValueChanged runs on every change made with SetIsOn or a click.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  /// The check mark (may be none).
  Graphic* graphic() const;
  void SetGraphic(Graphic* g);
  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Fields(FieldVisitor& f) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void SetGroupInternal(ToggleGroup* g, bool setMemberValue);
  void PlayEffect();

  bool isOn_ = false;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
