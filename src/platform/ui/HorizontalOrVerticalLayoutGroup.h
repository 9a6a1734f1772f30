// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace engine {

/// Children in a row or a column, `spacing` apart. With childControlWidth/Height the group sets
/// the children's sizes from their layout sizes (and force-expand shares the spare room);
/// without, each child keeps its own size and is aligned in its cell.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool reverseArrangement = false;

  void SetLayout() override {
    SetChildrenAlongAxis(0);
    SetChildrenAlongAxis(1);
  }
  void Fields(FieldVisitor& f) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void CalcAlongAxis(int axis, float& min, float& preferred, float& flexible) const override;
  std::size_t GroupSettingsHash() const override {
    return Hash({spacing, static_cast<float>(childForceExpandWidth),
                 static_cast<float>(childForceExpandHeight), static_cast<float>(childControlWidth),
                 static_cast<float>(childControlHeight), static_cast<float>(reverseArrangement)});
  }
  void SetChildrenAlongAxis(int axis);

 private:
  void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;
  bool vertical_;
};

}  // namespace engine
