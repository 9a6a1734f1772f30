// SPDX-License-Identifier: MIT
#include "support/EngineFixture.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "game/GameRegistry.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace dusk::test {

// Gives each test an engine of its own and drives it frame by frame. SetUp builds the engine over
// a new directory, whose name joins the tag, the process id and a counter so that parallel runs
// don't collide, and TearDown undoes this. The stepping methods all go through StepFrames and need
// that engine.
std::filesystem::path MakeTempDir(const char* tag) {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("dusktown-" + std::string(tag) + "-" + std::to_string(::getpid()) + "-" +
              std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void EngineFixture::SetUp() {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  dataDir_ = MakeTempDir("test");
  engine::EngineOptions opt;
  opt.dataDir = dataDir_;
  opt.headless = true;
  opt.seed = 12345;
  opt.seeded = true;
  engine_ = std::make_unique<engine::Engine>(opt);
  // No test reaches out unless it starts a local server and switches the network back on.
  engine_->settings().Set("net.offline", "1");
  game::RegisterAllComponents(engine_->registry());
  engine::Clock::UseFake(engine::DateTime{2026, 1, 15, 10, 0, 0}, true);
}

void EngineFixture::TearDown() {
  // The engine goes before the directory it was given. The error code keeps a failed removal from
  // throwing.
  engine_.reset();
  engine::Clock::UseReal();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void EngineFixture::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Step(1.0 / 60.0);
}

void EngineFixture::StepSeconds(double seconds) {
  // Rounds to whole frames: 0.5 s is 30, and 0.01 s is 1.
  StepFrames(static_cast<int>(std::lround(seconds * 60.0)));
}

bool EngineFixture::StepUntil(const std::function<bool()>& done, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    // `done` is tested before the deadline, so a condition already true steps no frame.
    if (std::chrono::steady_clock::now() > end) return false;
    StepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace dusk::test
