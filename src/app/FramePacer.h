// SPDX-License-Identifier: MIT
#pragma once

namespace dusk {

/// Where the window's frame loop reads the time and how it waits: the steady clock, or a fake
/// display in tests. Seconds on any monotonic scale.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual double Now() = 0;
  /// Returns at `t` or a little later (never earlier).
  virtual void SleepUntil(double t) = 0;
};

/// The process's steady clock and thread sleep.
class SteadyFrameClock final : public FrameClock {
 public:
  double Now() override;
  void SleepUntil(double t) override;
};

/// Real-time frames for a window. A frame's time is the real time from the start of the frame
/// before it to the start of this one, so the sum of the frame times is the wall time (to within
/// a couple of milliseconds, and the engine's cap on one frame aside) whatever the display rate,
/// vsync or the machine's speed do. It is given in whole ticks of 1/1440 s, the rest carried to
/// the next frame, and a frame within about a millisecond of the one before keeps its length: a
/// display's steady beat is one frame time over and over, which a replay keeps in a few bytes
/// and plays again exactly. A frame that took less than `shortestFrame` sleeps the rest at its
/// end; that sleep is part of the next frame's time and of no other.
class FramePacer {
 public:
  /// The time of a frame with no frame before it (1/60 s).
  static constexpr double kFirstFrame = 1.0 / 60.0;
  static constexpr int kTicksPerSecond = 1440;
  /// A frame this close to the one before (in ticks) keeps its length.
  static constexpr double kSteadyTicks = 1.5;

  FramePacer(FrameClock& clock, double shortestFrame);
  /// Called as a frame begins: its time in seconds, a whole number of ticks.
  double BeginFrame();
  /// Called once the frame is drawn: waits out the rest of the shortest frame.
  void EndFrame();

  double shortestFrame() const { return shortest_; }

 private:
  FrameClock& clock_;
  double shortest_;
  double start_ = 0;
  bool started_ = false;
  double owed_ = 0;  // real time not yet given to a frame, seconds
  long ticks_ = 0;   // the last frame's length
};

}  // namespace dusk
