// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

/// The game's log: lines go to stderr and to "dusktown.log" in the data directory.
/// Every line (whatever the level filter) is also kept in memory so tests and scripts can
/// ask what was logged since start-up.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  /// Lines below this level are not printed (they are still kept in memory).
  static void SetLevel(LogLevel level);
  static LogLevel Level();
  /// Parses "info", "warning", "error", "off"; false when unknown.
  static bool ParseLevel(std::string_view name, LogLevel& out);

  /// Opens (appends to) the log file; an empty path closes it.
  static void SetFile(const std::filesystem::path& file);
  /// Tests silence stderr; the in-memory lines are still kept.
  static void SetEcho(bool toStderr);

  /// Every line logged since the last Clear, as "[level] text".
  static const std::vector<std::string>& Lines();
  /// True when any logged line contains `needle`.
  static bool Contains(std::string_view needle);
  static void Clear();
};

}  // namespace engine
