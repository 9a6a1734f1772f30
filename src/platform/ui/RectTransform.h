// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

/// The rectangle of a UI object, placed by anchors inside its parent's rectangle. The object's
/// Transform stays the one truth for its position: the anchored position is read from and
/// written to transform().localPosition, so tweens and scripts may move either. A rectangle
/// that changes size or pivot re-places its children so that their anchored positions hold.
///
/// Arithmetic (parent rectangle P in the parent's space, as Unity does it):
///   size            = (anchorMax - anchorMin) * P.size + sizeDelta
///   anchor point    = P.min + (anchorMin + (anchorMax - anchorMin) * pivot) * P.size
///   localPosition   = anchor point + anchoredPosition
///   rect (own space)= (-pivot * size, size)
/// A parent without a RectTransform counts as an empty rectangle at its origin.
class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  /// The RectTransform of an object, or nullptr.
  static RectTransform* Of(const GameObject* go);

  Vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vec2 v);
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vec2 v);
  /// Both anchors at once.
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 v);
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 v);
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 v);
  Vec2 offsetMin() const;
  void SetOffsetMin(Vec2 v);
  Vec2 offsetMax() const;
  void SetOffsetMax(Vec2 v);

  /// The rectangle in the object's own space (origin at the pivot).
  Rect rect() const;
  Vec2 size() const;
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// Corners in own space and in world (= screen pixels for a screen canvas): bottom left,
  /// top left, top right, bottom right.
  void GetLocalCorners(Vec3 out[4]) const;
  void GetWorldCorners(Vec3 out[4]) const;
  /// The world-space box around the corners.
  Rect worldRect() const;
  /// True when the screen point lies inside the (possibly rotated) rectangle.
  bool ContainsScreenPoint(Vec2 screen) const;

  /// The parent's RectTransform, or nullptr.
  RectTransform* parentRectTransform() const;
  /// Re-places the children if this rectangle changed since it last did (after a re-parent).
  void SyncChildren();

  void Awake() override;
  void Fields(FieldVisitor& f) override;

 private:
  Rect ParentRect() const;
  static Vec2 AnchorPoint(const Rect& parent, Vec2 aMin, Vec2 aMax, Vec2 pivot);
  Rect RectIn(const Rect& parent) const;
  /// Keeps the anchored position `ap` against the current parent rectangle.
  void Place(Vec2 ap);
  /// Call after any change of anchors, pivot or size.
  void Changed(Vec2 keepAnchoredPosition);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Rect lastRect_{-50, -50, 100, 100};
  bool laidOut_ = false;  // read from a template, or awoken
};

}  // namespace engine
