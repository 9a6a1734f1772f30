// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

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

  /// What running a command did this frame: finished, needs more frames, or failed.
  enum class Result { Done, Wait, Fail };

  /// One verb of the play-script language: how many arguments it takes, what they must be
  /// (checked when the script is read) and what it does (run frame by frame).
  struct Verb {
    const char* name;
    int minArgs, maxArgs;
    /// Words past maxArgs join the last argument: it is free text.
    bool textTail;
    /// Why the arguments are wrong; empty when they are fine (their number is checked already).
    std::string (*check)(const std::vector<std::string>& args);
    Result (ScriptRunner::*run)(const ScriptCommand& c);
  };
  /// The verb of that name; nullptr when there is none.
  static const Verb* FindVerb(std::string_view name);

 private:
  static const std::vector<Verb>& Verbs();
  Result Fail(const ScriptCommand& c, const std::string& what);
  Result PointAt(const ScriptCommand& c, const std::string& name, engine::Vec2& out);

  // Actions.
  Result Wait(const ScriptCommand& c);
  Result WaitUntil(const ScriptCommand& c);
  Result Click(const ScriptCommand& c);  // click, and press (which keeps holding)
  Result Release(const ScriptCommand& c);
  Result Drag(const ScriptCommand& c);
  Result Key(const ScriptCommand& c);  // key, and hold (for some seconds)
  Result Type(const ScriptCommand& c);
  Result TapWorld(const ScriptCommand& c);
  Result Screenshot(const ScriptCommand& c);
  Result Clock(const ScriptCommand& c);
  Result Quit(const ScriptCommand& c);
  // Checks.
  Result ExpectActive(const ScriptCommand& c);
  Result ExpectInactive(const ScriptCommand& c);
  Result ExpectText(const ScriptCommand& c);
  Result ExpectLog(const ScriptCommand& c);
  Result ExpectScene(const ScriptCommand& c);
  Result ExpectStore(const ScriptCommand& c);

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
