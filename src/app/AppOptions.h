// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dusk {

/// What the command line asked for.
struct AppOptions {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::optional<long> frames;
  std::optional<double> seconds;
  std::filesystem::path dataDir;
  std::optional<unsigned> seed;
  std::string logLevel = "info";
  std::vector<std::pair<std::string, std::string>> settings;  // --set key=value
  std::string screenshot;                                     // FILE[@FRAME]
  std::string level;                                          // MODE[:INDEX]
  std::string panel;                                          // draw or ten
  std::string script;
  std::string clock;      // ISO local time
  std::string storeSeed;  // JSON file
  bool dumpStore = false;
  std::string server;
};

/// Parses argv; on a bad flag returns nothing and sets `error`.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error);
std::string AppUsage();

}  // namespace dusk
