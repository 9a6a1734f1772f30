// SPDX-License-Identifier: MIT
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Sizes the object's own rectangle to the minimum or preferred size that LayoutUtility reports,
// setting the width before the height is measured; without a RectTransform it does nothing.
void ContentSizeFitter::SetLayout() {
  auto* rt = RectTransform::Of(gameObject());
  if (!rt) return;
  for (int axis = 0; axis < 2; ++axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // An unconstrained axis keeps the size it has.
    if (mode == FitMode::Unconstrained) continue;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(gameObject(), axis)
                                          : LayoutUtility::GetPreferredSize(gameObject(), axis);
    rt->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
  }
}

}  // namespace engine
