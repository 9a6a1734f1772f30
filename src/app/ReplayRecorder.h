// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ReplayFormat.h"

namespace engine {
class Engine;
}

namespace dusk {

/// Keeps every level played as a replay in the data directory's replays/ folder (the last
/// ReplayFormat::kKept of them). When a level's scene wakes it writes the header (what the
/// level starts from, the random generator's place included); then, frame by frame, what reaches
/// the game through engine::Input's queue, the frame times, the level's wall-clock reads, its hash
/// every game second and the level end's results, until the level's scene goes. The file is flushed
/// every game second, so a crash or a kill leaves a replay up to its last whole second (and, under
/// the sanitizers, up to the frame of the crash).
class ReplayRecorder {
 public:
  explicit ReplayRecorder(engine::Engine& engine);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  /// The frame about to be stepped takes `dt` seconds.
  void BeforeStep(double dt);
  /// After each frame.
  void AfterFrame();
  /// Ends the replay in progress (the run is over).
  void Close();

  /// The replay being written, or else the last one written; empty before the first level.
  const std::filesystem::path& path() const { return path_; }
  bool recording() const { return file_ != nullptr; }

  /// What the level end's screen shows, while it is up.
  static std::optional<ReplayEnd> EndOnScreen();
  /// Replays in `folder`, oldest first.
  static std::vector<std::filesystem::path> Kept(const std::filesystem::path& folder);

 private:
  void OnSceneStarting(const std::string& scene);
  void Begin();
  ReplayStart Start() const;
  std::filesystem::path NewPath() const;
  void Write(const std::string& line);
  void FlushFrames();
  void Flush();
  static void OnDeath();

  engine::Engine& engine_;
  void* file_ = nullptr;  // gzFile
  std::filesystem::path path_;
  long pendingFrames_ = 0;
  std::optional<double> dt_;
  double startTime_ = 0;
  int second_ = 0;
  bool endShown_ = false;
  bool beganThisFrame_ = false;  // the scene woke inside this frame: not one of the level's
  static ReplayRecorder* active_;
};

}  // namespace dusk
