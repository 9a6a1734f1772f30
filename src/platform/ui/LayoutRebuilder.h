// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>

namespace engine {

class GameObject;

/// A component whose public settings shape the layout (layout groups, layout elements, size
/// fitters). Their fields may be set directly, so the canvas compares a hash of them each frame
/// and lays the canvas out again when one changed. Registered with the CanvasSystem while it
/// exists.
class LayoutSettings {
 public:
  LayoutSettings();
  virtual ~LayoutSettings();
  LayoutSettings(const LayoutSettings&) = delete;
  LayoutSettings& operator=(const LayoutSettings&) = delete;
  virtual std::size_t LayoutSettingsHash() const = 0;
  /// The hash when the canvas last looked.
  std::size_t seenHash = 0;

 protected:
  static std::size_t Hash(std::initializer_list<float> values) {
    std::size_t h = 1469598103934665603ull;
    for (float v : values) {
      unsigned bits;
      std::memcpy(&bits, &v, sizeof bits);
      h = (h ^ bits) * 1099511628211ull;
    }
    return h;
  }
};

/// The layout pass over one UI tree: size fitters from the leaves up, then layout groups from
/// the root down. Inactive objects are left alone.
class LayoutRebuilder {
 public:
  static void Rebuild(GameObject* root);
};

}  // namespace engine
