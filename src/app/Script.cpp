// SPDX-License-Identifier: MIT
#include "app/Script.h"

#include "app/ScriptRunner.h"
#include "platform/core/NumberText.h"
#include "platform/core/Resources.h"

namespace dusk {
namespace {

// Reads a play script into commands and rejects it at the first bad line, before any command runs.
// Load fetches the text and hands it to Parse, which cuts it into lines, skips blanks and
// comments, and lets SplitWords break each line into a verb and its arguments. The verb's entry in
// the runner's table then supplies the argument limits and the check. Errors travel back in the
// error string beside an empty result, so a partly read script never gets out.
bool SplitWords(std::string_view line, std::vector<std::string>& out, std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '\\' && i + 1 < line.size()) {
          // Inside quotes a backslash keeps the next character as it is, except that \n becomes a
          // line break; so \" puts a quote into the argument.
          word += line[i + 1] == 'n' ? '\n' : line[i + 1];
          i += 2;
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          word += line[i++];
        }
      }
      if (!closed) {
        error = "a quoted argument is not closed";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    out.push_back(word);
  }
  return true;
}

}  // namespace

std::optional<double> ParseSeconds(std::string_view text) {
  auto v = engine::ParseNumber<double>(text);
  if (!v || *v < 0) return std::nullopt;
  return v;
}

std::optional<Script> Script::Parse(std::string_view text, const std::string& file,
                                    std::string& error) {
  Script script;
  script.file = file;
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    auto end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? text.npos : end - pos);
    // Stepping past size() ends the loop after a last line that has no newline.
    pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto first = line.find_first_not_of(" \t");
    // A # opens a comment only as the first non-blank character; later in the line it belongs to
    // an argument.
    if (first == std::string_view::npos || line[first] == '#') continue;
    std::vector<std::string> words;
    std::string why;
    auto where = file + ":" + std::to_string(lineNo) + ": ";
    if (!SplitWords(line, words, why)) {
      error = where + why;
      return std::nullopt;
    }
    ScriptCommand cmd{lineNo, words[0], {words.begin() + 1, words.end()}};
    const ScriptRunner::Verb* verb = ScriptRunner::FindVerb(cmd.verb);
    if (!verb) {
      error = where + "unknown command \"" + cmd.verb + "\"";
      return std::nullopt;
    }
    int n = static_cast<int>(cmd.args.size());
    // A free-text last argument takes what is left of the line.
    if (verb->textTail && n > verb->maxArgs) {
      // The words are joined with single spaces, so wider gaps survive only inside quotes. With
      // maxArgs 2, the four words Title Big red door become "Title" and "Big red door".
      std::string rest;
      for (auto k = static_cast<std::size_t>(verb->maxArgs - 1); k < cmd.args.size(); ++k)
        rest += (rest.empty() ? "" : " ") + cmd.args[k];
      cmd.args.resize(static_cast<std::size_t>(verb->maxArgs - 1));
      cmd.args.push_back(rest);
      n = verb->maxArgs;
    }
    if (n < verb->minArgs || n > verb->maxArgs) {
      error = where + cmd.verb + " takes " + std::to_string(verb->minArgs) +
              (verb->maxArgs != verb->minArgs ? " to " + std::to_string(verb->maxArgs) : "") +
              " argument(s), not " + std::to_string(n);
      return std::nullopt;
    }
    // This runs after the count test, so a check may index the required arguments without testing
    // the size.
    if (auto why = verb->check(cmd.args); !why.empty()) {
      error = where + cmd.verb + ": " + why;
      return std::nullopt;
    }
    script.commands.push_back(std::move(cmd));
  }
  return script;
}

std::optional<Script> Script::Load(const std::string& file, std::string& error) {
  auto text = engine::Resources::ReadFile(file);
  if (!text) {
    error = file + ": cannot read the script";
    return std::nullopt;
  }
  return Parse(*text, file, error);
}

}  // namespace dusk
