// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

/// The dark screen of a tour overlay with a rectangular hole over one control. It draws itself
/// as the frame between its own rectangle and the hole (eight vertices, eight triangles) and is
/// hit only outside the hole, so a press inside the hole reaches whatever lies below.
class MaskBg : public engine::Graphic {
 public:
  /// The rectangle left open; none: no hole.
  engine::Ref<engine::GameObject> _target;
  /// The hole's corners in the mask's own coordinates; both zero means no hole.
  engine::Vec3 _targetMin{0, 0, 0};
  engine::Vec3 _targetMax{0, 0, 0};
  /// Whether the hole follows its target (set: it is worked out again whenever the target moves).
  bool _canRefresh = true;
  /// The mask's own rectangle.
  engine::RectTransform* _cacheTrans = nullptr;

  /// Opens the hole over `target` (none closes it) and redraws when it moved.
  void SetTarget(engine::GameObject* target);
  /// True while a hole is open.
  bool HasHole() const;
  /// The hole on screen (pixels), or an empty rectangle without one.
  engine::Rect HoleOnScreen() const;

  void OnPopulateMesh(engine::VertexHelper& vh) override;
  bool IsRaycastLocationValid(engine::Vec2 screenPoint, engine::Camera* eventCamera) const override;

  void Awake() override;
  void LateUpdate() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  void RefreshHole();
};

}  // namespace game
