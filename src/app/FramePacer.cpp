// SPDX-License-Identifier: MIT
#include "app/FramePacer.h"

#include <chrono>
#include <thread>

namespace dusk {

// Measures each frame from one start to the next and sleeps away what is left of a minimum length,
// reading the time through a replaceable clock.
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
    return kFirstFrame;
  }
  const double dt = now - start_;
  start_ = now;
  return dt > 0 ? dt : 0;
}

void FramePacer::EndFrame() {
  if (shortest_ <= 0 || !started_) return;
  // Counting from the frame's start deducts its work: begun at 10.000 with a 0.010 minimum and
  // done at 10.004, it sleeps until 10.010.
  const double until = start_ + shortest_;
  if (clock_.Now() < until) clock_.SleepUntil(until);
}

}  // namespace dusk
