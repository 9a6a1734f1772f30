// SPDX-License-Identifier: MIT
#include <string>
#include <string_view>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "fuzz/targets/FuzzTargets.h"

namespace dusk::fuzz {

// Parses the input as a play script and holds the parser to its contract both ways. A refusal must
// come with an error that starts with the file name, and an accepted script must hold only
// commands the runner can look up.
void FuzzScript(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = Script::Parse(text, "fuzz.play", error);
  FuzzCheck(script.has_value() == error.empty(), "a script was both read and refused");
  if (!script) {
    FuzzCheck(error.rfind("fuzz.play:", 0) == 0, "an error that does not name the file");
    return;
  }
  // What was read is what the runner will trust: known verbs with their argument counts.
  int lastLine = 0;
  for (const ScriptCommand& c : script->commands) {
    const ScriptRunner::Verb* verb = ScriptRunner::FindVerb(c.verb);
    // Aborts on null, so verb can be dereferenced below.
    FuzzCheck(verb != nullptr, "an unknown verb was read");
    const int n = static_cast<int>(c.args.size());
    FuzzCheck(n >= verb->minArgs && n <= verb->maxArgs, "an argument count out of range");
    // Starting from 0, this also rules out a line number below 1 and two commands on one line.
    FuzzCheck(c.line > lastLine, "lines out of order");
    lastLine = c.line;
  }
}

}  // namespace dusk::fuzz
