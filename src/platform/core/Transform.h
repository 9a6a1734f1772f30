// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

class GameObject;

/// Position, rotation (Euler degrees) and scale of an object, local to its parent. Rotation about
/// z turns the object in the plane; 180 degrees about y (or x) mirrors it horizontally
/// (vertically), which is how figures face left and right. Owned by its GameObject.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  /// World position; z passes through unchanged (it only orders drawing ties).
  Vec3 position() const;
  void SetPosition(Vec3 world);
  /// World rotation: the sum of the Euler angles up the chain.
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 world);
  /// Product of the scales up the chain (signs included).
  Vec3 lossyScale() const;

  /// Local-to-world and world-to-local 2D transforms.
  Affine2 LocalToWorld() const;
  Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Affine2 LocalMatrix() const;
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

  void Translate(Vec3 delta) { SetPosition(position() + delta); }

  // Hierarchy, forwarded to the object.
  int childCount() const;
  Transform* GetChild(int index) const;
  /// A descendant by path "A/B/C" (inactive objects included), or nullptr.
  Transform* Find(std::string_view path) const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();

  /// Bumped whenever this transform or one of its ancestors moves (physics and UI watch it).
  std::uint64_t version() const;
  void MarkChanged();

 private:
  GameObject* owner_;
  Vec3 localPosition_{0, 0, 0};
  Vec3 localEuler_{0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  std::uint64_t version_ = 0;
};

}  // namespace engine
