// SPDX-License-Identifier: MIT
#include "platform/tween/Ease.h"

#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/Math.h"

namespace engine {
namespace {

// Computes easing curves and translates their names. EaseValue answers both ends itself and then
// picks a formula by case, so the formulas only meet values strictly between 0 and 1; bounce and
// elastic shapes go to helpers, and the In and InOut bounces are mirrored from OutBounce.
// ParseEase and EaseName share one table, and ParseEase compares names after Squash has removed
// case and separators.
constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kTwoPi = 6.28318530717958647692f;

// Four parabolas that meet at height 1. 7.5625 is 2.75 squared, so the first reaches 1 at t =
// 1/2.75. The second has its low point, 0.75, at 1.5/2.75, and moving 0.5/2.75 to either side adds
// 0.25, which is 1 again.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// Elastic eases with a period of 0.3 of the duration; `amplitude` below 1 is raised to 1.
float InElastic(float t, float amplitude) {
  // The ends are exact only through these guards: at t = 0 the power is 2^-10, not 0, so the
  // formula alone can leave a small residue.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float period = 0.3f;
  // asin has no result for arguments above 1, so an amplitude below 1 would turn the whole curve
  // into NaN.
  float a = amplitude < 1 ? 1 : amplitude;
  // The phase shift that lands the curve on 1 at the end, where the sine equals 1/a. With a = 1 it
  // is a quarter period, 0.075.
  float s = period / kTwoPi * std::asin(1 / a);
  t -= 1;
  return -(a * std::pow(2.f, 10 * t) * std::sin((t - s) * kTwoPi / period));
}

float OutElastic(float t, float amplitude) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float period = 0.3f;
  float a = amplitude < 1 ? 1 : amplitude;
  float s = period / kTwoPi * std::asin(1 / a);
  // Here the shift makes the wave start at -1, which the added 1 brings to 0.
  return a * std::pow(2.f, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
}

struct EaseEntry {
  Ease ease;
  const char* name;
};

// An Ease without a row here is rejected by ParseEase and named "Unset" by EaseName.
constexpr EaseEntry kNames[] = {
    {Ease::Unset, "Unset"},
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

std::string Squash(std::string_view s) {
  std::string out;
  // tolower is undefined for negative char values, hence the cast to unsigned char below.
  for (char c : s)
    if (c != '-' && c != '_' && c != ' ')
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

float EaseValue(Ease ease, float t, float overshoot) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float s = overshoot;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
      return t * t;
    // A caller whose default is not OutQuad must replace Unset before calling.
    case Ease::Unset:
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      // Measuring from the end turns the In curve round: t = 0.5 gives u = -0.5 and -0.125 + 1 =
      // 0.875.
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      float u = t - 1;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      float u = t - 1;
      return 1 - 8 * u * u * u * u;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = t - 1;
      return u * u * u * u * u + 1;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16 * t * t * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * u * u * u * u * u + 1;
    }
    case Ease::InExpo:
      return std::pow(2.f, 10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::pow(2.f, 20 * t - 10)
                      : 0.5f * (2 - std::pow(2.f, -20 * t + 10));
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
      float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
      float u = 2 * t - 2;
      return 0.5f * (std::sqrt(1 - u * u) + 1);
    }
    case Ease::InBack:
      // Negative while t is below s / (s + 1), about 0.63 for the default overshoot; this is the
      // pull back before the move.
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, so the overshoot is enlarged first: 1.70158 becomes
      // about 2.595, whose dip of 0.2 is halved to the usual 0.1.
      float s2 = s * 1.525f;
      float u = 2 * t;
      if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
      u -= 2;
      return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
    }
    case Ease::InElastic:
      return InElastic(t, s);
    case Ease::OutElastic:
      return OutElastic(t, s);
    case Ease::InOutElastic:
      return t < 0.5f ? 0.5f * InElastic(2 * t, s) : 0.5f * OutElastic(2 * t - 1, s) + 0.5f;
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
  }
  // Reached only by a value outside the enum, as the switch lists every enumerator.
  return t;
}

// `out` is written only on a match, so a caller may preset it with its own default.
bool ParseEase(std::string_view name, Ease& out) {
  const std::string key = Squash(name);
  for (const auto& e : kNames)
    if (Squash(e.name) == key) {
      out = e.ease;
      return true;
    }
  return false;
}

const char* EaseName(Ease ease) {
  for (const auto& e : kNames)
    if (e.ease == ease) return e.name;
  return "Unset";
}

}  // namespace engine
