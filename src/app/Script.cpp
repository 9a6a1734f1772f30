// SPDX-License-Identifier: MIT
#include "app/Script.h"

#include <charconv>
#include <map>

#include "app/ScriptInput.h"
#include "platform/core/Resources.h"

namespace dusk {
namespace {

struct Arity {
  int min, max;  // max -1: the rest of the line may hold any number of words
};

const std::map<std::string, Arity, std::less<>>& Verbs() {
  static const std::map<std::string, Arity, std::less<>> verbs = {
      {"wait", {1, 1}},         {"wait-until", {1, 2}},    {"click", {1, 1}},
      {"press", {1, 1}},        {"release", {0, 0}},       {"drag", {2, 2}},
      {"key", {1, 1}},          {"hold", {2, 2}},          {"type", {1, 1}},
      {"tap-world", {2, 2}},    {"screenshot", {1, 1}},    {"clock", {1, 1}},
      {"quit", {0, 0}},         {"expect-active", {1, 1}}, {"expect-inactive", {1, 1}},
      {"expect-text", {2, 2}},  {"expect-store", {2, 3}},  {"expect-log", {1, 1}},
      {"expect-scene", {1, 1}},
  };
  return verbs;
}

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

bool IsNumber(std::string_view s) {
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

std::string CheckArgs(const ScriptCommand& c) {
  auto bad = [&](const std::string& what) { return c.verb + ": " + what; };
  if (c.verb == "wait" && !ParseSeconds(c.args[0]))
    return bad("wants seconds, not \"" + c.args[0] + "\"");
  if (c.verb == "wait-until" && c.args.size() == 2 && !ParseSeconds(c.args[1]))
    return bad("wants seconds as its second argument, not \"" + c.args[1] + "\"");
  if (c.verb == "hold" && !ParseSeconds(c.args[1]))
    return bad("wants seconds, not \"" + c.args[1] + "\"");
  if ((c.verb == "key" || c.verb == "hold") && !ScriptInput::IsKnownKey(c.args[0]))
    return bad("does not know the key \"" + c.args[0] + "\"");
  if (c.verb == "tap-world" && (!IsNumber(c.args[0]) || !IsNumber(c.args[1])))
    return bad("wants two numbers X Y");
  if (c.verb == "clock") {
    const std::string& a = c.args[0];
    if (a.size() < 2 || a[0] != '+' || !ParseSeconds(std::string_view(a).substr(1)))
      return bad("wants +HOURS, such as +24, not \"" + a + "\"");
  }
  return "";
}

}  // namespace

std::optional<double> ParseSeconds(std::string_view text) {
  double v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || v < 0) return std::nullopt;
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
    pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    std::vector<std::string> words;
    std::string why;
    auto where = file + ":" + std::to_string(lineNo) + ": ";
    if (!SplitWords(line, words, why)) {
      error = where + why;
      return std::nullopt;
    }
    ScriptCommand cmd{lineNo, words[0], {words.begin() + 1, words.end()}};
    auto it = Verbs().find(cmd.verb);
    if (it == Verbs().end()) {
      error = where + "unknown command \"" + cmd.verb + "\"";
      return std::nullopt;
    }
    int n = static_cast<int>(cmd.args.size());
    // The last argument of a check may be free text: join what is left over.
    if (it->second.max > 0 && n > it->second.max &&
        (cmd.verb == "expect-text" || cmd.verb == "expect-log" || cmd.verb == "type")) {
      std::string rest;
      for (std::size_t k = static_cast<std::size_t>(it->second.max - 1); k < cmd.args.size(); ++k)
        rest += (rest.empty() ? "" : " ") + cmd.args[k];
      cmd.args.resize(static_cast<std::size_t>(it->second.max - 1));
      cmd.args.push_back(rest);
      n = it->second.max;
    }
    if (n < it->second.min || n > it->second.max) {
      error = where + cmd.verb + " takes " + std::to_string(it->second.min) +
              (it->second.max != it->second.min ? " to " + std::to_string(it->second.max) : "") +
              " argument(s), not " + std::to_string(n);
      return std::nullopt;
    }
    if (auto msg = CheckArgs(cmd); !msg.empty()) {
      error = where + msg;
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
