// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/ui/EventInterfaces.h"

namespace engine {

class Graphic;

/// Tint colours of a selectable's states.
struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

/// Written as {"normalColor": ..., "pressedColor": ..., ...}; missing members keep defaults.
template <>
struct FieldCodec<ColorBlock> {
  static bool Read(const Json& j, ColorBlock& v, FieldContext& ctx);
  static Json Write(const ColorBlock& v, FieldContext& ctx);
};

/// Base of the controls (button, toggle, slider, input field): interactable or not (its own
/// flag and every canvas group above), and a colour tint of its target graphic for the normal,
/// highlighted, pressed, selected and disabled states.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1 };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  /// Its own flag and every canvas group above allow interaction.
  bool IsInteractable() const;
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);
  Transition transition = Transition::ColorTint;
  ColorBlock colors;

  bool isPointerInside() const { return inside_; }
  bool isPointerDown() const { return down_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(PointerEventData& e) override;
  void OnDeselect(PointerEventData& e) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Fields(FieldVisitor& f) override;

 protected:
  void UpdateTint();

 private:
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  bool inside_ = false, down_ = false, selected_ = false;
};

}  // namespace engine
