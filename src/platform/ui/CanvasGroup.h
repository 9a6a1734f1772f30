// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/tween/Tweenable.h"

namespace engine {

class GameObject;

/// Alpha, interaction and touch blocking for an object and everything below it. Groups combine
/// down the hierarchy (alpha multiplies; any group that does not block or is not interactable
/// wins) up to a group that ignores its parents. Disabled groups count for nothing. Its colour
/// for fades is white with its alpha.
class CanvasGroup : public Component, public ColorTweenable {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  /// False: the graphics below take no touches, which pass to whatever lies beneath.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  /// The combined values for an object (1 / true when no group applies).
  static float AlphaFor(const GameObject* go);
  static bool BlocksRaycastsFor(const GameObject* go);
  static bool InteractableFor(const GameObject* go);

  Color TweenColor() const override { return {1, 1, 1, alpha_}; }
  void SetTweenColor(Color c) override { SetAlpha(c.a); }

  void Fields(FieldVisitor& f) override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
