// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

/// Frame time, read anywhere. Seconds throughout. Scaled time stops at time scale 0.
class Time {
 public:
  /// Scaled duration of this frame (inside a fixed step: the fixed step, 0.02 s).
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return 0.02f; }
  static float timeScale();
  static void SetTimeScale(float scale);
  /// Scaled seconds since the engine started.
  static double time();
  /// Unscaled seconds since the engine started.
  static double unscaledTime();
  static double realtimeSinceStartup() { return unscaledTime(); }
  static long frameCount();
  /// Longest frame the engine will step; a longer stall is cut to this.
  static constexpr float kMaxFrame = 0.1f;
};

}  // namespace engine
