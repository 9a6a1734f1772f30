// SPDX-License-Identifier: MIT
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Works out how many screen pixels one canvas unit covers, either as a fixed factor or by
// comparing the screen with a reference size. DefaultScale makes the same comparison with fixed
// settings and needs no scaler. A size that is zero or negative gives 1.
float WithScreenSize(Vec2 screen, Vec2 ref, CanvasScaler::ScreenMatchMode mode, float match) {
  if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float sx = screen.x / ref.x, sy = screen.y / ref.y;
  switch (mode) {
    case CanvasScaler::ScreenMatchMode::Expand:
      // The smaller ratio keeps the whole reference area on screen: 1920x1440 against 1920x1080
      // gives 1, not 1.33.
      return std::min(sx, sy);
    case CanvasScaler::ScreenMatchMode::Shrink:
      return std::max(sx, sy);
    case CanvasScaler::ScreenMatchMode::MatchWidthOrHeight:
    default: {
      float m = Clamp01(match);
      float logW = std::log2(sx), logH = std::log2(sy);
      // Mixing logarithms balances opposite ratios: 2 and 0.5 at match 0.5 give 1, where a plain
      // average would give 1.25.
      return std::pow(2.f, Lerp(logW, logH, m));
    }
  }
}

}  // namespace

float CanvasScaler::ScaleFor(Vec2 screen) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
    case ScaleMode::ConstantPhysicalSize:
      return scaleFactor > 0 ? scaleFactor : 1;
    case ScaleMode::ScaleWithScreenSize:
    default:
      return WithScreenSize(screen, referenceResolution, screenMatchMode, matchWidthOrHeight);
  }
}

float CanvasScaler::DefaultScale(Vec2 screen) {
  return WithScreenSize(screen, {1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f);
}

void CanvasScaler::Fields(FieldVisitor& f) {
  f("uiScaleMode", uiScaleMode);
  f("scaleFactor", scaleFactor);
  f("referenceResolution", referenceResolution);
  f("screenMatchMode", screenMatchMode);
  f("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace engine
