// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace engine {

/// Easing curves (Penner's set). `Unset` means "the default": OutQuad for tweens, Linear for
/// sequences.
enum class Ease {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// Overshoot of the Back eases (about 10%).
constexpr float kDefaultOvershoot = 1.70158f;

/// The eased fraction for `t` in [0, 1] (0 at 0 and 1 at 1; Back and Elastic leave [0, 1] on
/// the way). `overshoot` shapes the Back eases and is the amplitude of the Elastic ones.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

/// "OutQuad" -> Ease::OutQuad (also "outQuad", "out-quad", "out_quad"); false when unknown.
bool ParseEase(std::string_view name, Ease& out);
/// Ease::OutQuad -> "OutQuad".
const char* EaseName(Ease ease);

}  // namespace engine
