// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"

namespace engine {

/// Clips the children of its object to the object's rectangle (its screen-aligned box): they
/// are drawn and hit only inside it. The object's own graphic is drawn when showMaskGraphic.
class Mask : public Component {
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }
  void Fields(FieldVisitor& f) override { f("showMaskGraphic", showMaskGraphic_); }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
