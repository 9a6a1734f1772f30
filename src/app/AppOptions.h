// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/GameEnums.h"

namespace dusk {

/// A level to open straight away (--level): the mode and the map index as the mode selection
/// would leave them (tutorial: map 0, endless: -2, stage N: map N).
struct LevelStart {
  game::StartGameMoShi mode = game::StartGameMoShi::ChuangGuan;
  int index = 0;
};

/// The window's size (--size WxH), which is also the headless drawing surface's.
struct WindowSize {
  static constexpr int kSmallest = 160;
  static constexpr int kLargest = 8192;
  int width = 1280;
  int height = 720;
};

/// What the command line asked for. Every number is checked here: a whole number or a finite
/// number, all of the text (no "5x", no " 2", no nan or inf).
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
  std::string screenshot;                                     // FILE of FILE[@FRAME]
  std::optional<long> screenshotFrame;                        // FRAME of FILE@FRAME
  std::string level;                                          // MODE[:INDEX] as given
  std::optional<LevelStart> levelStart;                       // what it means
  std::optional<int> hero;                                    // --hero ID with --level
  bool items = false;                                         // --items with --level
  std::string panel;                                          // draw or ten
  std::string script;
  std::string clock;      // ISO local time
  std::string storeSeed;  // JSON file
  bool dumpStore = false;
  bool autoplay = false;               // --autoplay: the bot plays the level
  std::optional<long> autoplayLevels;  // --autoplay-levels N: stop after N levels
  std::string server;
  WindowSize size;           // --size WxH
  std::string replay;        // --replay FILE: play a level again from its replay
  std::optional<int> until;  // --until N: with --replay, stop after game second N
};

/// Parses argv; on a bad flag returns nothing and sets `error`.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error);
std::string AppUsage();

}  // namespace dusk
