// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <string>

#include "app/Script.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
}

namespace dusk {

/// Plays a script against the running game, frame by frame: before each frame it runs commands
/// until one needs frames to pass (a wait, the second half of a click, a drag step). Actions go
/// through the same input path as a player's mouse and keyboard.
class ScriptRunner {
 public:
  ScriptRunner(Script script, std::ostream& err);

  /// Called before each engine step.
  void BeforeFrame();
  bool finished() const { return finished_; }
  bool failed() const { return failed_; }
  /// True while the last command runs (a game that quits then ends the script well).
  bool AtLastCommand() const { return next_ + 1 >= script_.commands.size(); }
  /// The line of the command being run, for messages.
  int CurrentLine() const {
    return next_ < script_.commands.size() ? script_.commands[next_].line : 0;
  }
  const std::string& file() const { return script_.file; }

  /// An active object by name, or by a path "A/B/C": each part is the first active object of
  /// that name below the one before (depth-first, as the game's own child search finds it).
  static engine::GameObject* FindActive(const std::string& nameOrPath);

 private:
  enum class Result { Done, Wait, Fail };
  Result Run(const ScriptCommand& c);
  Result Check(const ScriptCommand& c);
  Result Fail(const ScriptCommand& c, const std::string& what);
  Result PointAt(const ScriptCommand& c, const std::string& name, engine::Vec2& out);

  Script script_;
  std::ostream& err_;
  std::size_t next_ = 0;
  int phase_ = 0;      // progress within the current command
  double waited_ = 0;  // seconds of frames spent on the current command
  engine::Vec2 from_, to_, pressedAt_;
  bool pressed_ = false;
  bool finished_ = false;
  bool failed_ = false;
};

}  // namespace dusk
