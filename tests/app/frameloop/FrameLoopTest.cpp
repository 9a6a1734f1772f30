// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/AppLoop.h"
#include "app/FramePacer.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

/// A display and a machine in fake time: each frame's work takes `work` seconds, and with vsync
/// presenting waits for the next refresh. Sleeping overshoots a little, as real sleeps do.
struct FakeDisplay : FrameClock {
  double now = 100;  // any start
  double refresh = 1.0 / 60;
  double work = 0.004;
  bool vsync = true;
  double overshoot = 0.0004;
  int reads = 0;

  double Now() override {
    ++reads;
    return now;
  }
  void SleepUntil(double t) override {
    // A time already past returns at once, without the overshoot.
    if (t > now) now = t + overshoot;
  }
  void Present() {
    now += work;
    // Rounds up to the next refresh. At 60 Hz, 30 ms of work is 1.8 refreshes and so takes two,
    // about 33.3 ms. The 1e-9 keeps a time that lies on a refresh, give or take rounding error,
    // from being pushed to the following one.
    if (vsync) now = std::ceil(now / refresh - 1e-9) * refresh;
  }
};

struct Pace {
  int hz;
  bool vsync;
  double work;
};

std::string PaceName(const ::testing::TestParamInfo<Pace>& info) {
  const Pace& p = info.param;
  // Test names may hold only letters, digits and underscores, so the work is cut to whole
  // milliseconds: 0.0166 gives 16ms. Two paces with the same name would clash.
  return std::to_string(p.hz) + "Hz_vsync_" + (p.vsync ? "on" : "off") + "_work_" +
         std::to_string(static_cast<int>(p.work * 1000)) + "ms";
}

class WindowFrames : public EngineFixture, public ::testing::WithParamInterface<Pace> {
 protected:
  // A display of the case's refresh rate, vsync and work a frame.
  void Match(FakeDisplay& display) const {
    const Pace p = GetParam();
    display.refresh = 1.0 / p.hz;
    display.vsync = p.vsync;
    display.work = p.work;
  }
};

// Ten minutes on the wall are ten minutes of game time, whatever the display does.
TEST_P(WindowFrames, GameTimeIsWallTime) {
  const Pace p = GetParam();
  FakeDisplay display;
  Match(display);
  FramePacer pacer(display, 0.9 / p.hz);
  AppLoop loop(engine(), {}, &pacer);
  const double wallStart = display.now;
  loop.finished = [&] { return display.now - wallStart >= 600; };
  loop.afterFrame = [&](long) { display.Present(); };
  const long frames = loop.Run();

  const double wall = display.now - wallStart;
  EXPECT_NEAR(engine().time(), wall, wall * 0.01);
  EXPECT_NEAR(engine().time(), wall, 0.05);  // in fact to within a frame or two
  const double fps = frames / wall;
  const double expected = p.vsync ? std::min(1.0 / p.work, static_cast<double>(p.hz)) : 0;
  if (p.vsync && p.work < display.refresh) {
    EXPECT_NEAR(fps, expected, 1) << "one frame a refresh";
  } else if (!p.vsync) {
    EXPECT_LE(fps, p.hz / 0.9 + 1) << "the cap holds without vsync";
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, WindowFrames,
                         ::testing::Values(Pace{30, true, 0.004}, Pace{60, true, 0.004},
                                           Pace{60, true, 0.0166}, Pace{144, true, 0.004},
                                           Pace{30, false, 0.004}, Pace{60, false, 0.004},
                                           Pace{144, false, 0.001}, Pace{60, true, 0.030},
                                           Pace{60, false, 0.045}),
                         PaceName);

// Frame times are whole ticks of 1/1440 s, and a display that keeps its beat gives one frame
// time over and over (a replay then keeps a minute of frames in a line or two), even with a
// sleep that overshoots a little.
TEST_P(WindowFrames, FrameTimesAreWholeTicksThatKeepTheDisplaysBeat) {
  const Pace p = GetParam();
  FakeDisplay display;
  Match(display);
  FramePacer pacer(display, 0.9 / p.hz);
  int changes = 0, frames = 0;
  double last = 0;
  for (; frames < 600; ++frames) {
    const double dt = pacer.BeginFrame();
    const double ticks = std::round(dt * FramePacer::kTicksPerSecond);
    ASSERT_EQ(ticks / FramePacer::kTicksPerSecond, dt) << "frame " << frames;
    changes += frames > 0 && dt != last;
    last = dt;
    display.Present();
    pacer.EndFrame();
  }
  if (p.vsync && p.work < display.refresh && p.hz == 60) {
    EXPECT_LE(changes, 6) << "a steady beat keeps its frame time";
  }
}

class Frames : public EngineFixture {};

TEST_F(Frames, HeadlessFramesKeepTheirFixedStep) {
  AppLoop loop(engine(), {.frames = 600, .seconds = std::nullopt});
  EXPECT_EQ(loop.Run(), 600);
  // No pacer is given, so no clock is involved: 600 steps of 1/60 s make 10 s.
  EXPECT_NEAR(engine().time(), 10.0, 1e-6);
  EXPECT_FLOAT_EQ(engine().unscaledDeltaTime(), static_cast<float>(1.0 / 60));
}

TEST_F(Frames, SecondsCountTheFrameTimeStepped) {
  FakeDisplay display;
  display.vsync = false;
  FramePacer pacer(display, 0.9 / 60);
  AppLoop loop(engine(), {.frames = std::nullopt, .seconds = 2.0}, &pacer);
  const double wallStart = display.now;
  loop.afterFrame = [&](long) { display.Present(); };
  loop.Run();
  // The 0.03 s allows for about two frames of the 15 ms cap.
  EXPECT_NEAR(display.now - wallStart, 2.0, 0.03);
  EXPECT_NEAR(loop.stepped(), 2.0, 0.03);
}

TEST_F(Frames, AQuitEndsTheLoopWithoutAnotherSleep) {
  FakeDisplay display;
  display.vsync = false;
  display.work = 0;
  FramePacer pacer(display, 1.0);  // a long cap would show as a long wait
  AppLoop loop(engine(), {}, &pacer);
  const double wallStart = display.now;
  loop.afterFrame = [&](long frame) {
    if (frame == 0) engine().Quit();
  };
  EXPECT_EQ(loop.Run(), 1);
  // Work is zero here, so the time can only come from sleeping, and one more wait would add about
  // a second.
  EXPECT_LT(display.now - wallStart, 0.01);
}

}  // namespace
}  // namespace dusk::test
