// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace engine {

/// Implemented by components with a colour that fades (sprite renderers, images, texts, canvas
/// groups with white and their alpha). TweenAnimation's Color and Fade kinds drive the first
/// component of its object that implements it.
class ColorTweenable {
 public:
  virtual ~ColorTweenable() = default;
  virtual Color TweenColor() const = 0;
  virtual void SetTweenColor(Color c) = 0;
};

/// Implemented by components with a fill amount 0..1 (filled images, bars).
class FillTweenable {
 public:
  virtual ~FillTweenable() = default;
  virtual float TweenFill() const = 0;
  virtual void SetTweenFill(float amount) = 0;
};

/// Alpha of a ColorTweenable to `to` (0..1) over `duration` seconds; bound to that component
/// when it is one. The other channels keep whatever they are when each step runs.
Tween DOFade(ColorTweenable& c, float to, float duration);
/// The whole colour.
Tween DOColor(ColorTweenable& c, Color to, float duration);
/// Fill amount to `to` (0..1).
Tween DOFillAmount(FillTweenable& f, float to, float duration);

}  // namespace engine
