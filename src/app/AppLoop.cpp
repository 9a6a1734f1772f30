// SPDX-License-Identifier: MIT
#include "app/AppLoop.h"

#include "app/FramePacer.h"
#include "platform/core/Engine.h"

namespace dusk {

// Runs frames until the engine quits or an end condition, tested before each frame, holds. The
// time frameTime returns is both what the engine steps and what counts toward the seconds limit.
AppLoop::AppLoop(engine::Engine& engine, Limits limits, FramePacer* pacer)
    : engine_(engine), limits_(limits), pacer_(pacer) {}

long AppLoop::Run() {
  long frame = 0;
  while (!engine_.quitRequested()) {
    if (finished && finished()) break;
    if (limits_.frames && frame >= *limits_.frames) break;
    // Sixty additions of 1/60 can land a hair under 1.0; the slack avoids a 61st frame.
    if (limits_.seconds && stepped_ >= *limits_.seconds - 1e-9) break;
    double dt = pacer_ ? pacer_->BeginFrame() : kFixedFrame;
    if (beforeFrame) beforeFrame(frame);
    if (frameTime) dt = frameTime(dt);
    engine_.Step(dt);
    stepped_ += dt;
    if (afterFrame) afterFrame(frame);
    ++frame;
    // A closed window quits now, not after one more frame's sleep.
    if (pacer_ && !engine_.quitRequested()) pacer_->EndFrame();
  }
  return frame;
}

}  // namespace dusk
