// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventInterfaces.h"

namespace engine {

class RectTransform;

/// A scroll view: dragging (or the wheel) moves `content` inside `viewport` (its own rectangle
/// when none) along the enabled axes, kept inside by the movement type, gliding on with inertia
/// after a drag. Disable the component to stop scrolling; its drag then goes to the parent.
/// The drag handlers are public so a control inside may hand a gesture on to the scroll view.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Event<Vec2> onValueChanged;

  RectTransform* content() const;
  void SetContent(RectTransform* r);
  RectTransform* viewport() const;
  void SetViewport(RectTransform* r);
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;

  /// 0..1 per axis: (0, 0) shows the bottom left of the content, (1, 1) the top right.
  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 v);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float v);
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  void OnDisable() override;
  void LateUpdate() override;
  void Fields(FieldVisitor& f) override;

 private:
  struct Box {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    bool operator==(const Box&) const = default;
  };
  RectTransform* viewRect() const;
  void UpdateBounds();
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 p);
  float NormalizedOnAxis(int axis);
  void SetNormalizedOnAxis(float value, int axis);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Vec2 velocity_{};
  bool dragging_ = false;
  bool scrolling_ = false;
  Vec2 pointerStartLocal_{};
  Vec2 contentStartPosition_{};
  Box viewBounds_{}, contentBounds_{}, prevViewBounds_{}, prevContentBounds_{};
  Vec2 prevPosition_{};
  bool hasPrev_ = false;
};

}  // namespace engine
