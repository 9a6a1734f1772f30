// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/ReplayFormat.h"

namespace dusk {

/// Plays a replay: sets the game up as the level found it (the header's store records in the
/// run's throwaway store, its settings, mode and map), starts the level the way the mode
/// selection does, and from the moment its scene wakes gives every frame the recorded frame
/// time, input and wall-clock reads, with the window's own input shut out. After each recorded
/// game second it compares the level's hash with the replay's; the first second that differs
/// ends the run with what differs (exit 1). The network stays off, so nothing is reported.
class ReplayPlayer {
 public:
  struct Options {
    std::string file;
    /// Stop feeding the replay after this game second: headless the run ends, in a window the
    /// game pauses there and goes on under the player's own hands.
    std::optional<int> until;
    /// A picture of the screen after this game second.
    std::string screenshot;
    std::optional<int> screenshotSecond;
    bool window = false;
  };

  ReplayPlayer(Replay replay, Options options, std::ostream& out, std::ostream& err);
  ~ReplayPlayer();
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  /// Before the first frame. False with `code` when the level cannot be started.
  bool Start(int& code);
  /// The time of the frame about to be stepped (the window's own `dt` outside the level).
  double FrameTime(double dt);
  void AfterFrame();
  /// True once there is nothing more to play (or a second differed).
  bool finished() const;
  /// Says how it went; the exit code.
  int Finish(int code);

 private:
  void OnSceneStarting(const std::string& scene);
  void LoadRecords();
  void Check(const ReplayCheck& check);
  void CheckEnd(const ReplayEnd& end);
  void Stop();
  int Second() const;
  bool FramesAhead() const { return cursor_ < replay_.items.size(); }

  Replay replay_;
  Options options_;
  std::ostream& out_;
  std::ostream& err_;
  std::size_t cursor_ = 0;
  long framesLeft_ = 0;
  long framesPlayed_ = 0;
  double dt_ = 1.0 / 60.0;
  std::deque<std::int64_t> clockReads_;
  bool playing_ = false;  // the level's scene woke: frames come from the replay
  bool stopped_ = false;  // --until reached
  bool left_ = false;     // the level's scene went
  double startTime_ = 0;
  int lastSecond_ = 0;
  std::optional<ReplayEnd> lastEnd_;
  std::string mismatch_;
};

}  // namespace dusk
