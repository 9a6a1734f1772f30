// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <functional>
#include <type_traits>

#include "platform/core/Math.h"
#include "platform/tween/TweenCore.h"

namespace engine::detail {

inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Mix(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 Mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

inline float Sum(float a, float b) { return a + b; }
inline Vec2 Sum(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Sum(Vec3 a, Vec3 b) { return a + b; }
inline Color Sum(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

inline float Snap(float v) { return std::round(v); }
inline Vec2 Snap(Vec2 v) { return {std::round(v.x), std::round(v.y)}; }
inline Vec3 Snap(Vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
inline Color Snap(Color c) { return c; }

/// A tween of one value from its start (read at startup) to an end value.
template <class T>
class ValueTween : public TweenCore {
 public:
  std::function<T()> getter;
  std::function<void(T)> setter;
  T endArg{};  ///< as given (an offset when relative)
  T start{};
  T end{};
  /// Adjusts start and end once they are known (rotation: the short way round).
  std::function<void(T& start, T& end)> adjust;

  void MakeFrom() override {
    if (started || fromApplied_ || !getter) return;
    T current = getter();
    start = relative ? Sum(current, endArg) : endArg;
    end = current;
    if (adjust) adjust(start, end);
    fromApplied_ = true;
    Set(start);
  }

 protected:
  void Startup() override {
    if (fromApplied_ || !getter) return;
    start = getter();
    end = relative ? Sum(start, endArg) : endArg;
    if (adjust) adjust(start, end);
  }
  void Apply(int loop, double fraction, bool) override {
    Set(Mix(start, end, Shape(loop, fraction)));
  }

 private:
  void Set(T v) {
    if (snapping) v = Snap(v);
    if (setter) setter(v);
  }
  bool fromApplied_ = false;
};

}  // namespace engine::detail
