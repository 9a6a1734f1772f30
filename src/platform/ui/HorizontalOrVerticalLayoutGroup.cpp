// SPDX-License-Identifier: MIT
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Lays children out in a row or a column, one axis at a time. Along the main axis CalcAlongAxis
// adds up the children's sizes, and across it takes the largest; SetChildrenAlongAxis uses those
// totals to share out the real size and place each child. Both get a child's sizes from
// GetChildSizes, so measuring and placing agree.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis,
                                                    bool controlSize, bool forceExpand, float& min,
                                                    float& preferred, float& flexible) const {
  if (!controlSize) {
    Vec2 sd = child->sizeDelta();
    // The child's own size serves as both minimum and preferred size, so a shortage of room does
    // not shrink its cell.
    min = axis == 0 ? sd.x : sd.y;
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child->gameObject(), axis);
    preferred = LayoutUtility::GetPreferredSize(child->gameObject(), axis);
    flexible = LayoutUtility::GetFlexibleSize(child->gameObject(), axis);
  }
  // Raises the share to at least 1; a child that already asks for 3 keeps 3.
  if (forceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, float& totalMin,
                                                    float& totalPreferred,
                                                    float& totalFlexible) const {
  float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  totalMin = combinedPadding;
  totalPreferred = combinedPadding;
  totalFlexible = 0;
  // True when this axis runs across the arrangement: the vertical axis of a row or the horizontal
  // axis of a column.
  bool alongOtherAxis = vertical_ ^ (axis == 1);
  auto children = rectChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // Each child added a spacing, but there is one gap fewer than there are children. An empty group
  // added none and keeps just its padding.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  Vec2 rs = rectSize();
  float size = axis == 0 ? rs.x : rs.y;
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignmentOnAxis = GetAlignmentOnAxis(axis);
  bool alongOtherAxis = vertical_ ^ (axis == 1);
  auto children = rectChildren();
  // Reverses a local list for placement only; the totals do not depend on the order.
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  if (alongOtherAxis) {
    float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      // A flexible child fills the inner size, others stop at their preferred size. With 200
      // inside, minimum 50 and preferred 120, the cell is 200 or 120. The inner std::max keeps the
      // upper bound from falling below min, as std::clamp requires.
      float requiredSpace =
          std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
      float startOffset = GetStartOffset(axis, requiredSpace);
      if (controlSize) {
        SetChildAlongAxis(child, axis, startOffset, requiredSpace);
      } else {
        Vec2 sd = child->sizeDelta();
        // The child keeps its size and moves within its cell: 100 wide in a cell of 200 at
        // alignment 0.5, it shifts by 50.
        float offsetInCell = (requiredSpace - (axis == 0 ? sd.x : sd.y)) * alignmentOnAxis;
        SetChildAlongAxis(child, axis, startOffset + offsetInCell);
      }
    }
    return;
  }
  float totalMin, totalPreferred, totalFlexible;
  CalcAlongAxis(axis, totalMin, totalPreferred, totalFlexible);
  float pos = axis == 0 ? padding.left : padding.top;
  float itemFlexibleMultiplier = 0;
  // Room beyond the preferred total either moves the whole block by its alignment, when no child
  // is flexible, or is divided by flexible weight. A surplus of 100 over weights 1 and 3 gives a
  // multiplier of 25, so the children gain 25 and 75.
  float surplus = size - totalPreferred;
  if (surplus > 0) {
    if (totalFlexible == 0)
      pos = GetStartOffset(
          axis, totalPreferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
    else if (totalFlexible > 0)
      itemFlexibleMultiplier = surplus / totalFlexible;
  }
  float minMaxLerp = 0;
  // Between the two totals each child gets the same fraction of its way from minimum to preferred:
  // size 250 between 200 and 300 gives 0.5. The check avoids dividing by zero when the totals are
  // equal.
  if (totalMin != totalPreferred)
    minMaxLerp = Clamp01((size - totalMin) / (totalPreferred - totalMin));
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    float childSize = Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      Vec2 sd = child->sizeDelta();
      float offsetInCell = (childSize - (axis == 0 ? sd.x : sd.y)) * alignmentOnAxis;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    // Advances by the cell's size, not the child's own, so a child that keeps its size does not
    // pull the next one closer.
    pos += childSize + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& f) {
  LayoutGroup::Fields(f);
  f("spacing", spacing);
  f("childForceExpandWidth", childForceExpandWidth);
  f("childForceExpandHeight", childForceExpandHeight);
  f("childControlWidth", childControlWidth);
  f("childControlHeight", childControlHeight);
  f("reverseArrangement", reverseArrangement);
}

}  // namespace engine
