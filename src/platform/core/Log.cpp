// SPDX-License-Identifier: MIT
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

// Turns each message into one "[level] text" line, stores it, then passes it to stderr and the
// open file if its level reaches the threshold. The settings, the file and the stored lines sit in
// one process-wide state that the functions below share. Contains searches the stored lines,
// including those the threshold kept from being printed.
struct LogState {
  std::mutex mutex;
  LogLevel level = LogLevel::Info;
  bool echo = true;
  std::ofstream file;
  std::vector<std::string> lines;
};

LogState& State() {
  // Built on first use, so static initialisers in other files can log too.
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Off:
      return "off";
  }
  return "?";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  // The mutex is not recursive: code that holds it must not call Log::Write.
  std::lock_guard lock(s.mutex);
  std::string line = std::string("[") + LevelName(level) + "] " + std::string(text);
  s.lines.push_back(line);
  // Relies on the order of the enum: at Off, the highest value, info, warning and error lines are
  // all held back.
  if (level < s.level) return;
  if (s.echo) std::cerr << line << '\n';
  if (s.file.is_open()) s.file << line << '\n' << std::flush;
}

void Log::SetLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().level = level;
}

LogLevel Log::Level() { return State().level; }

bool Log::ParseLevel(std::string_view name, LogLevel& out) {
  // Compares with the names Write prints, case-sensitively; `out` is left alone when nothing
  // matches.
  for (auto l : {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
    if (name == LevelName(l)) {
      out = l;
      return true;
    }
  }
  return false;
}

void Log::SetFile(const std::filesystem::path& file) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Opening a stream that is already open fails, so the old file is closed first.
  if (s.file.is_open()) s.file.close();
  if (!file.empty()) s.file.open(file, std::ios::app);
}

void Log::SetEcho(bool toStderr) {
  std::lock_guard lock(State().mutex);
  State().echo = toStderr;
}

const std::vector<std::string>& Log::Lines() { return State().lines; }

bool Log::Contains(std::string_view needle) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  for (const auto& line : s.lines)
    if (line.find(needle) != std::string::npos) return true;
  return false;
}

void Log::Clear() {
  std::lock_guard lock(State().mutex);
  State().lines.clear();
}

}  // namespace engine
