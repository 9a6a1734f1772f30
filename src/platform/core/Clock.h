// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/DateTime.h"

namespace engine {

/// Wall-clock time. Real by default; tests and scripted runs replace it with a fake clock that
/// starts at a given local time and moves only when told (the engine advances it with the frames
/// when it is set to follow them).
class Clock {
 public:
  /// Local wall time.
  static DateTime NowLocal();
  /// UTC wall time.
  static DateTime NowUtc();
  /// Seconds since 1970-01-01 00:00:00 UTC, with fractions.
  static double UnixSeconds();

  /// Replace the wall clock with a fake one starting at `localStart`. With `followFrames` the
  /// engine moves it forward by each frame's unscaled time.
  static void UseFake(const DateTime& localStart, bool followFrames = false);
  /// Back to the real clock.
  static void UseReal();
  static bool IsFake();
  /// Moves a fake clock forward (no effect on the real clock).
  static void Advance(double seconds);
  /// Called by the engine each frame.
  static void OnFrame(double unscaledSeconds);
  /// The fixed UTC offset used while the clock is fake, in seconds (default 0: local == UTC).
  static void SetFakeUtcOffset(std::int64_t seconds);
  /// Sees every local wall-clock read with the time it found and answers in its place: a
  /// replay keeps what a level read and gives the same answers when it plays the level again.
  /// Empty (the default, and again in every new engine): the time found is the answer.
  static void SetLocalReadHook(std::function<DateTime(DateTime)> hook);
};

}  // namespace engine
