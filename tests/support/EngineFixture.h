// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/core/Engine.h"

namespace dusk::test {

/// A headless engine with a temporary data directory, a seeded random generator and a fake
/// clock at 2026-01-15 10:00:00 local; the log is kept in memory and not echoed.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Steps `frames` frames of 1/60 s.
  void StepFrames(int frames);
  /// Steps frames of 1/60 s until `seconds` of frame time have passed.
  void StepSeconds(double seconds);
  /// Steps frames until `done` or until `seconds` of real time have passed (for work on other
  /// threads: a server's reply, a simulated video); true when done.
  bool StepUntil(const std::function<bool()>& done, double seconds = 5);

  engine::Engine& engine() { return *engine_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  std::unique_ptr<engine::Engine> engine_;
  std::filesystem::path dataDir_;
};

/// A fresh, empty temporary directory, removed by the caller.
std::filesystem::path MakeTempDir(const char* tag);

}  // namespace dusk::test
