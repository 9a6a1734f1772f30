// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "frame/GameEnums.h"
#include "level/LevelStateHash.h"
#include "platform/input/Input.h"

namespace dusk {

/// A replay is text, one item a line, gzip-compressed as it is written (`zcat` shows it). The
/// header says what the level started from; the body is what reached the game frame by frame:
///
///     dusktown-replay 1             format version
///     game 0.1.0                    the game's version
///     level stage 3                 mode and map index
///     seed 1234567 8910            the game's random seed and the numbers drawn since
///     screen 1280 720               the screen the input's points are on
///     time T U A D UD S             the clocks at the start (hex floats, see ReplayStart)
///     timers T...                   when the kept objects' routines and calls are due
///     held keys W A | held buttons A | held axes ... | held pointer X Y
///     set KEY VALUE                 a setting that changes play
///     store KEY i 12 | store KEY s TEXT   a store record the level reads
///     frames
///     @24                           frame time from here on: 24/1440 s (or @=HEX, exact)
///     a LeftX 0.5                   input for the next frame (d u m w k K r t f b a)
///     c 63912345600                 a wall-clock read of that frame (seconds since year 1)
///     57                            57 frames pass; the first takes the lines above it
///     h 1 9a3c... x5                after the frame that began game second 1: the level's hash
///     end victory kills=7 money=50 day=1 band=3   the level end's screen came up
///
/// A file cut short (a crash, a kill) is read up to its last whole line.
struct ReplayFormat {
  static constexpr int kVersion = 1;
  static constexpr std::string_view kMagic = "dusktown-replay";
  /// Frame times are whole ticks of 1/1440 s (24 ticks: 1/60 s; 10 ticks: 1/144 s).
  static constexpr int kTicksPerSecond = 1440;
  static constexpr const char* kExtension = ".replay";
  /// Replays kept in the data directory's replays/ folder; older ones are removed.
  static constexpr int kKept = 20;

  static const char* ModeName(game::StartGameMoShi mode);
  static std::optional<game::StartGameMoShi> ModeByName(std::string_view name);
  static const char* KeyName(engine::KeyCode key);
  static std::optional<engine::KeyCode> KeyByName(std::string_view name);
  static const char* ButtonName(engine::GamepadButton button);
  static std::optional<engine::GamepadButton> ButtonByName(std::string_view name);
  static const char* AxisName(engine::GamepadAxis axis);
  static std::optional<engine::GamepadAxis> AxisByName(std::string_view name);

  /// Shortest text that reads back to the same float (or double): "0.5", "1e-05".
  static std::string Number(float v);
  /// Exact, as a hex float: "0x1.8p+3".
  static std::string Exact(double v);
  static std::optional<float> ReadFloat(std::string_view text);
  static std::optional<double> ReadExact(std::string_view text);

  /// The line of one input event (no newline); empty for an event a replay does not keep (the
  /// window's close).
  static std::string EventLine(const engine::InputEvent& e);
  /// The event of a line that EventLine wrote; nothing with `error` set when it is none.
  static std::optional<engine::InputEvent> ReadEvent(std::string_view line, std::string& error);
  /// True when the line's first word is an event's.
  static bool IsEventLine(std::string_view line);
};

/// Where the level started from.
struct ReplayStart {
  std::string game;
  game::StartGameMoShi mode = game::StartGameMoShi::ChuangGuan;
  int map = 0;
  std::uint32_t seed = 0;
  std::uint64_t draws = 0;
  int width = 1280, height = 720;
  // The engine's clocks as the level's scene woke: scaled and unscaled time, the fixed step's
  // remainder, the frame's scaled and unscaled time and the time scale.
  double time = 0, unscaledTime = 0, fixedAccumulator = 0;
  float dt = 0, unscaledDt = 0, timeScale = 1;
  /// When the routines and delayed calls of the objects kept across scenes are due.
  std::vector<double> timers;
  engine::HeldInput held;
  std::vector<std::pair<std::string, std::string>> settings;
  struct Record {
    std::string key;
    bool integer = false;
    std::string text;  // the string, or the integer's digits
  };
  std::vector<Record> records;

  /// The header's lines, "frames" last.
  std::string Text() const;
};

/// Frames that pass with one frame time; the first takes the input and the clock reads.
struct ReplayFrames {
  double dt = 1.0 / 60.0;
  std::vector<engine::InputEvent> events;
  std::vector<std::int64_t> clockReads;
  long count = 1;
};
/// The level's hash after the frame that began a game second.
struct ReplayCheck {
  int second = 0;
  game::LevelStateHash hash;
  std::size_t offset = 0;
};
/// The level end's screen came up with these results.
struct ReplayEnd {
  std::string result;  // victory or defeat
  int kills = 0, money = 0, day = 0, band = 0;
  std::size_t offset = 0;
  std::string Text() const;
  bool operator==(const ReplayEnd& o) const {
    return result == o.result && kills == o.kills && money == o.money && day == o.day &&
           band == o.band;
  }
};
using ReplayItem = std::variant<ReplayFrames, ReplayCheck, ReplayEnd>;

/// A whole replay as read from its file.
struct Replay {
  ReplayStart start;
  std::vector<ReplayItem> items;
  /// The file ended inside a line or without its gzip trailer (cut short).
  bool cut = false;

  /// Reads and checks every line; nothing with `error` naming the file, the offset and the
  /// line when it is no replay this game can play.
  static std::optional<Replay> Load(const std::string& file, std::string& error);
  /// The same for text already in memory (plain, not compressed).
  static std::optional<Replay> Parse(std::string_view text, const std::string& name, bool cut,
                                     std::string& error);
  long FrameCount() const;
};

}  // namespace dusk
