// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class GameObject;

/// The layout pass over one UI tree: size fitters from the leaves up, then layout groups from
/// the root down. Inactive objects are left alone.
class LayoutRebuilder {
 public:
  static void Rebuild(GameObject* root);
};

}  // namespace engine
