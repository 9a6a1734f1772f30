// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/AutoPlayer.h"
#include "app/ReplayFormat.h"
#include "app/ScriptRunner.h"

namespace dusk {

class ReplayPlayer;
class ReplayRecorder;

/// What one run of the game does around the frame loop: set-up before the first frame (component
/// types, the store, the first scene), per-frame hooks (scripts, screenshots) and the exit code.
class AppSession {
 public:
  AppSession();
  ~AppSession();
  /// False when the run should stop at once; `code` is then the exit code.
  bool Start(const AppOptions& options, std::ostream& out, std::ostream& err, int& code);
  /// With --replay: the replay, read and checked before the engine was made.
  void PlayReplay(Replay replay) { replay_ = std::move(replay); }
  void BeforeFrame(long frame);
  /// The time to step the coming frame with (see AppLoop::frameTime).
  double FrameTime(double dt);
  void AfterFrame(long frame);
  /// True when the session has nothing more to do (a script ended).
  bool Finished() const { return finished_; }
  int Finish(int code);

 private:
  AppOptions options_;
  std::ostream* out_ = nullptr;
  std::ostream* err_ = nullptr;
  bool finished_ = false;
  std::unique_ptr<ScriptRunner> script_;
  std::unique_ptr<AutoPlayer> autoPlayer_;
  std::optional<Replay> replay_;
  std::unique_ptr<ReplayPlayer> player_;
  std::unique_ptr<ReplayRecorder> recorder_;
  std::size_t levelsSummed_ = 0;
  std::string screenshotFile_;
  long screenshotFrame_ = -1;  // -1: at the end of the run
  bool screenshotTaken_ = false;
  bool itemsPlaced_ = false;
  bool crowdPlaced_ = false;
  void TakeScreenshot();
  bool StartLevel(const LevelStart& level, std::ostream& err, int& code);
  bool PlayHero(int id, std::ostream& err, int& code);
  bool StartPanel(const std::string& panel, std::ostream& err, int& code);
  void TellReplay(std::ostream& to, const char* why) const;
};

}  // namespace dusk
