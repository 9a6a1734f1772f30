// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

/// How a root canvas scales with the screen. Without one a root canvas scales with the screen
/// from 1920 x 1080, matching width and height equally.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  /// Used by ConstantPixelSize.
  float scaleFactor = 1;
  Vec2 referenceResolution{1920, 1080};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// 0 matches the width, 1 the height (in log space between).
  float matchWidthOrHeight = 0;

  /// Canvas units per screen pixel's inverse: screen pixels per canvas unit.
  float ScaleFor(Vec2 screen) const;
  /// The scale a root canvas without a scaler uses.
  static float DefaultScale(Vec2 screen);

  void Fields(FieldVisitor& f) override;
};

}  // namespace engine
