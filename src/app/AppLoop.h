// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>

namespace engine {
class Engine;
}

namespace dusk {

class FramePacer;

/// The frame loop of a run. Headless it steps fixed frames of 1/60 s and never reads a clock;
/// with a pacer (a window) every frame is as long as the real time it took.
class AppLoop {
 public:
  static constexpr double kFixedFrame = 1.0 / 60.0;

  struct Limits {
    /// Stop after this many frames.
    std::optional<long> frames;
    /// Stop once this much frame time has been stepped (game seconds at time scale 1).
    std::optional<double> seconds;
  };

  AppLoop(engine::Engine& engine, Limits limits, FramePacer* pacer = nullptr);

  /// Asked before each frame: true ends the loop.
  std::function<bool()> finished;
  /// Around each engine step, with the frame's number from 0.
  std::function<void(long)> beforeFrame;
  std::function<void(long)> afterFrame;
  /// After beforeFrame: given the frame's time, the time to step it with (a replay's own, or
  /// the same for a recording to note).
  std::function<double(double)> frameTime;

  /// Runs until the engine quits, `finished` says so or a limit is reached; the frames run.
  long Run();
  /// Frame time stepped so far, seconds.
  double stepped() const { return stepped_; }

 private:
  engine::Engine& engine_;
  Limits limits_;
  FramePacer* pacer_;
  double stepped_ = 0;
};

}  // namespace dusk
