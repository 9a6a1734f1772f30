// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

/// What a component says about the size it would like in a layout (canvas units). A negative
/// value means "no opinion"; among the components of an object the highest priority with an
/// opinion wins, the larger value on a tie.
struct ILayoutElement {
  virtual ~ILayoutElement() = default;
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

}  // namespace engine
