// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class GameObject;

/// The combined layout sizes of an object (see ILayoutElement); axis 0 horizontal, 1 vertical.
class LayoutUtility {
 public:
  static float GetMinSize(const GameObject* go, int axis);
  /// Never below the minimum.
  static float GetPreferredSize(const GameObject* go, int axis);
  static float GetFlexibleSize(const GameObject* go, int axis);
};

}  // namespace engine
