// SPDX-License-Identifier: MIT
#include "app/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/core/Time.h"

namespace dusk {

double SteadyFrameClock::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SteadyFrameClock::SleepUntil(double t) {
  const double left = t - Now();
  if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

FramePacer::FramePacer(FrameClock& clock, double shortestFrame)
    : clock_(clock), shortest_(shortestFrame > 0 ? shortestFrame : 0) {}

double FramePacer::BeginFrame() {
  const double now = clock_.Now();
  if (!started_) {
    started_ = true;
    start_ = now;
    // 1/60 s is 24 ticks of 1/1440 s; the next frame is compared with this length.
    ticks_ = std::lround(kFirstFrame * kTicksPerSecond);
    return static_cast<double>(ticks_) / kTicksPerSecond;
  }
  owed_ += std::max(0.0, now - start_);
  start_ = now;
  // More than the engine steps in one frame is lost, as the engine would lose it.
  const double longest = std::floor(engine::Time::kMaxFrame * kTicksPerSecond) / kTicksPerSecond;
  owed_ = std::min(owed_, longest);
  const double want = owed_ * kTicksPerSecond;
  // After a frame of 24 ticks, 25.2 owed ticks still give 24 and leave 1.2 for later, while 25.7
  // is too far off and gives 26.
  long ticks =
      std::abs(want - static_cast<double>(ticks_)) <= kSteadyTicks ? ticks_ : std::lround(want);
  ticks = std::max(0L, ticks);
  // A kept length may be longer than the time owed, which takes this below zero; the next frame
  // then pays it back. That is why the ticks are held at zero or more above.
  owed_ -= static_cast<double>(ticks) / kTicksPerSecond;
  ticks_ = ticks;
  return static_cast<double>(ticks) / kTicksPerSecond;
}

void FramePacer::EndFrame() {
  if (shortest_ <= 0 || !started_) return;
  // Measured from the frame's start, so the time spent drawing counts towards the shortest frame.
  const double until = start_ + shortest_;
  if (clock_.Now() < until) clock_.SleepUntil(until);
}

}  // namespace dusk
