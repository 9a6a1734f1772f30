// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/AutoPlayer.h"
#include "app/ScriptRunner.h"

namespace dusk {

/// What one run of the game does around the frame loop: set-up before the first frame (component
/// types, the store, the first scene), per-frame hooks (scripts, screenshots) and the exit code.
class AppSession {
 public:
  /// False when the run should stop at once; `code` is then the exit code.
  bool Start(const AppOptions& options, std::ostream& out, std::ostream& err, int& code);
  void BeforeFrame(long frame);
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
  std::string screenshotFile_;
  long screenshotFrame_ = -1;  // -1: at the end of the run
  bool screenshotTaken_ = false;
  bool itemsPlaced_ = false;
  bool crowdPlaced_ = false;
  void TakeScreenshot();
  bool StartLevel(const LevelStart& level, std::ostream& err, int& code);
  bool PlayHero(int id, std::ostream& err, int& code);
  bool StartPanel(const std::string& panel, std::ostream& err, int& code);
};

}  // namespace dusk
