// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace engine {

/// Children in a grid of equal cells, filled from `startCorner` along `startAxis`.
class GridLayoutGroup : public LayoutGroup {
 public:
  // SetLayout reads the values by arithmetic: an odd value means right, and 2 or more means lower.
  // Keep the numbers when changing this enum.
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  // Read only for the two fixed constraints; values below 1 act as 1.
  int constraintCount = 2;

  void SetLayout() override;
  void Fields(FieldVisitor& f) override;

 protected:
  void CalcAlongAxis(int axis, float& min, float& preferred, float& flexible) const override;
  // Covers all six settings this class adds; a new setting that affects the layout belongs here
  // too.
  std::size_t GroupSettingsHash() const override {
    return Hash({cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(startCorner),
                 static_cast<float>(startAxis), static_cast<float>(constraint),
                 static_cast<float>(constraintCount)});
  }
};

}  // namespace engine
