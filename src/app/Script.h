// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dusk {

/// One line of a play script: a player action or a check.
struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
};

/// A play script: one command a line, '#' starts a comment, arguments are separated by spaces
/// and may be quoted ("two words"). Every command is checked (name, argument count, numbers)
/// when the file is read, so a broken script fails before the game starts. The verbs, their
/// arguments and what they do are one table (ScriptRunner::Verbs).
struct Script {
  std::string file;
  std::vector<ScriptCommand> commands;

  /// Nothing, with `error` as "FILE:LINE: what is wrong", when the text is not a valid script.
  static std::optional<Script> Parse(std::string_view text, const std::string& file,
                                     std::string& error);
  static std::optional<Script> Load(const std::string& file, std::string& error);
};

/// Seconds as written in a script ("2", "0.5"); nothing when it is not a finite number >= 0.
std::optional<double> ParseSeconds(std::string_view text);

}  // namespace dusk
