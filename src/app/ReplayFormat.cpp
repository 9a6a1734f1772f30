// SPDX-License-Identifier: MIT
#include "app/ReplayFormat.h"

#include <zlib.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/NumberText.h"

namespace dusk {
namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::InputEvent;
using engine::KeyCode;
using Kind = engine::InputEvent::Kind;

// In the order of engine::KeyCode, None first.
constexpr std::array<const char*, static_cast<std::size_t>(KeyCode::Count)> kReplayKeyNames = {
    "None",    "A",        "B",     "C",         "D",          "E",           "F",
    "G",       "H",        "I",     "J",         "K",          "L",           "M",
    "N",       "O",        "P",     "Q",         "R",          "S",           "T",
    "U",       "V",        "W",     "X",         "Y",          "Z",           "0",
    "1",       "2",        "3",     "4",         "5",          "6",           "7",
    "8",       "9",        "Space", "Return",    "Escape",     "Backspace",   "Tab",
    "Delete",  "Insert",   "Home",  "End",       "PageUp",     "PageDown",    "Left",
    "Right",   "Up",       "Down",  "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt", "F1",    "F2",        "F3",         "F4",          "F5",
    "F6",      "F7",       "F8",    "F9",        "F10",        "F11",         "F12"};
// Found by casting the enum value to an index, so the order must be that of engine::GamepadButton.
// The names are part of the file format: a renamed one makes recorded "b" and "held buttons" lines
// unreadable.
constexpr std::array<const char*, static_cast<std::size_t>(GamepadButton::Count)>
    kReplayButtonNames = {"A",
                          "B",
                          "X",
                          "Y",
                          "Back",
                          "Guide",
                          "Start",
                          "LeftStick",
                          "RightStick",
                          "LeftShoulder",
                          "RightShoulder",
                          "DPadUp",
                          "DPadDown",
                          "DPadLeft",
                          "DPadRight"};
// In the order of engine::GamepadAxis, for the same reason as the buttons.
constexpr std::array<const char*, static_cast<std::size_t>(GamepadAxis::Count)> kReplayAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

// Compares whole names, case included, and turns the index found back into the enum value. `first`
// leaves out leading entries that must not be read.
template <class E, std::size_t N>
std::optional<E> ReplayByName(const std::array<const char*, N>& names, std::string_view name,
                              std::size_t first = 0) {
  for (std::size_t i = first; i < N; ++i)
    if (name == names[i]) return static_cast<E>(i);
  return std::nullopt;
}

// Splits at runs of spaces, so no word is empty; tabs stay inside words. The words are views into
// `line` and last no longer than its text does.
std::vector<std::string_view> ReplayWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

template <class T>
std::optional<T> ReplayWhole(std::string_view text) {
  return engine::ParseNumber<T>(std::string(text));
}

// Both coordinates must read as finite numbers; one bad one spoils the point.
std::optional<engine::Vec2> ReplayPoint(std::string_view x, std::string_view y) {
  auto a = ReplayFormat::ReadFloat(x), b = ReplayFormat::ReadFloat(y);
  if (!a || !b) return std::nullopt;
  return engine::Vec2{*a, *b};
}

}  // namespace

// --- names and numbers -----------------------------------------------------------------------

const char* ReplayFormat::ModeName(game::StartGameMoShi mode) {
  // These names go into the "level" line. A value outside the four gives "?", which ModeByName
  // does not accept.
  switch (mode) {
    case game::StartGameMoShi::ChuangGuan:
      return "stage";
    case game::StartGameMoShi::WuJing:
      return "endless";
    case game::StartGameMoShi::JiaoCheng:
      return "tutorial";
    case game::StartGameMoShi::FangShou:
      return "defence";
  }
  return "?";
}

// Goes through ModeName, so the spellings stand in one place. A new mode needs an entry in this
// list as well as a case in the switch there, or it can be written but not read.
std::optional<game::StartGameMoShi> ReplayFormat::ModeByName(std::string_view name) {
  for (auto m : {game::StartGameMoShi::ChuangGuan, game::StartGameMoShi::WuJing,
                 game::StartGameMoShi::JiaoCheng, game::StartGameMoShi::FangShou})
    if (name == ModeName(m)) return m;
  return std::nullopt;
}

// A value beyond the table gives "?" instead of reading past its end.
const char* ReplayFormat::KeyName(KeyCode key) {
  auto i = static_cast<std::size_t>(key);
  return i < kReplayKeyNames.size() ? kReplayKeyNames[i] : "?";
}
// Starts at index 1, so "None" is refused as a key.
std::optional<KeyCode> ReplayFormat::KeyByName(std::string_view name) {
  return ReplayByName<KeyCode>(kReplayKeyNames, name, 1);
}
const char* ReplayFormat::ButtonName(GamepadButton b) {
  auto i = static_cast<std::size_t>(b);
  return i < kReplayButtonNames.size() ? kReplayButtonNames[i] : "?";
}
std::optional<GamepadButton> ReplayFormat::ButtonByName(std::string_view name) {
  return ReplayByName<GamepadButton>(kReplayButtonNames, name);
}
const char* ReplayFormat::AxisName(GamepadAxis a) {
  auto i = static_cast<std::size_t>(a);
  return i < kReplayAxisNames.size() ? kReplayAxisNames[i] : "?";
}
std::optional<GamepadAxis> ReplayFormat::AxisByName(std::string_view name) {
  return ReplayByName<GamepadAxis>(kReplayAxisNames, name);
}

// Without a format or precision, to_chars writes the shortest text that reads back as the same
// float, whatever the locale. It adds no terminating zero, hence the end taken from r.ptr.
std::string ReplayFormat::Number(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Hexadecimal floating point keeps every bit of the double, such as 0x1p-1 for 0.5, so a replay
// starts from exactly the recorded times.
std::string ReplayFormat::Exact(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%a", v);
  return buf;
}

std::optional<float> ReplayFormat::ReadFloat(std::string_view text) {
  float v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The number must fill the whole text: "1.5x" is refused, as are a leading space, a value out of
  // range, and "inf" and "nan", which from_chars itself would accept.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::optional<double> ReplayFormat::ReadExact(std::string_view text) {
  std::string s(text);
  // strtod would skip leading white space and take the rest, so text with blanks is refused
  // beforehand.
  if (s.empty() || s.find_first_of(" \t\n") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);  // hex floats: strtod reads them in any locale
  // Overflow comes back from strtod as infinity, so the finite test refuses it along with a
  // written "inf" or "nan".
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// --- events ----------------------------------------------------------------------------------

std::string ReplayFormat::EventLine(const InputEvent& e) {
  auto point = [&] { return Number(e.position.x) + " " + Number(e.position.y); };
  // The first letter tells the kind and its case matters: "k" is a key going down, "K" the same
  // key coming up. A new kind needs its letter here, in IsEventLine and in ReadEvent.
  switch (e.kind) {
    case Kind::Down:
      return "d " + point() + " " + std::to_string(e.button);
    case Kind::Up:
      return "u " + point() + " " + std::to_string(e.button);
    case Kind::Move:
      return "m " + point();
    case Kind::Scroll:
      return "w " + point() + " " + Number(e.delta.x) + " " + Number(e.delta.y);
    case Kind::KeyDown:
      return std::string("k ") + KeyName(e.key);
    case Kind::KeyUp:
      return std::string("K ") + KeyName(e.key);
    case Kind::KeyRepeat:
      return std::string("r ") + KeyName(e.key);
    case Kind::Text:
      // Written as a JSON string in plain ASCII: quotes and line breaks are escaped, so any text
      // stays on one line. Bytes that are not valid UTF-8 become the replacement character; the
      // default handler would throw.
      return "t " +
             nlohmann::json(e.text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    case Kind::Focus:
      return e.flag ? "f 1" : "f 0";
    case Kind::PadButton:
      return std::string("b ") + ButtonName(e.padButton) + (e.flag ? " 1" : " 0");
    case Kind::PadAxis:
      // An axis event carries its value in delta.x; ReadEvent puts it back there with y at 0.
      return std::string("a ") + AxisName(e.padAxis) + " " + Number(e.delta.x);
    // Quitting has no line of its own. The empty text must not be written out as a line, since the
    // body reader refuses empty ones.
    case Kind::Quit:
      return "";
  }
  return "";
}

// Looks at the letter and the space after it, nothing more; whether the rest makes sense is for
// ReadEvent to say. The space keeps words such as "frames" from passing as a focus event.
bool ReplayFormat::IsEventLine(std::string_view line) {
  if (line.size() < 2 || line[1] != ' ') return false;
  return std::string_view("dumwkKrtfba").find(line[0]) != std::string_view::npos;
}

// Splits the line once, then fills one event according to its first letter. Each way out with
// nothing sets `error` first, so the caller can print it as it is.
std::optional<InputEvent> ReplayFormat::ReadEvent(std::string_view line, std::string& error) {
  InputEvent e;
  const auto w = ReplayWords(line);
  // The count must match exactly, so a line with extra words at its end is refused too. `shape` is
  // what the message shows as the right form.
  auto want = [&](std::size_t n, const char* shape) {
    if (w.size() == n) return true;
    error = std::string("expected \"") + shape + "\"";
    return false;
  };
  auto key = [&](Kind kind) -> std::optional<InputEvent> {
    if (!want(2, "k|K|r KEY")) return std::nullopt;
    auto k = KeyByName(w[1]);
    // The comma stores the message and then yields nullopt, which keeps each failure to one
    // statement. The lambda's return type has to be spelled out for this, as nullopt alone would
    // not give it.
    if (!k) return error = "no key \"" + std::string(w[1]) + "\"", std::nullopt;
    e.kind = kind;
    e.key = *k;
    return e;
  };
  auto pointer = [&](Kind kind) -> std::optional<InputEvent> {
    if (!want(4, "d|u X Y BUTTON")) return std::nullopt;
    auto p = ReplayPoint(w[1], w[2]);
    auto b = ReplayWhole<int>(w[3]);
    if (!p) return error = "expected a point, found \"" + std::string(line) + "\"", std::nullopt;
    if (!b || *b < 0 || *b > 2)
      return error = "no pointer button \"" + std::string(w[3]) + "\" (0 to 2)", std::nullopt;
    e.kind = kind;
    e.position = *p;
    e.button = *b;
    return e;
  };
  // An empty line has no first letter; the space stands in for it and leads to the default case.
  switch (line.empty() ? ' ' : line[0]) {
    case 'd':
      return pointer(Kind::Down);
    case 'u':
      return pointer(Kind::Up);
    case 'm': {
      if (!want(3, "m X Y")) return std::nullopt;
      auto p = ReplayPoint(w[1], w[2]);
      if (!p) return error = "expected a point, found \"" + std::string(line) + "\"", std::nullopt;
      e.kind = Kind::Move;
      e.position = *p;
      return e;
    }
    case 'w': {
      if (!want(5, "w X Y DX DY")) return std::nullopt;
      auto p = ReplayPoint(w[1], w[2]);
      auto d = ReplayPoint(w[3], w[4]);
      if (!p || !d) return error = "expected two points", std::nullopt;
      e.kind = Kind::Scroll;
      e.position = *p;
      e.delta = *d;
      return e;
    }
    case 'k':
      return key(Kind::KeyDown);
    case 'K':
      return key(Kind::KeyUp);
    case 'r':
      return key(Kind::KeyRepeat);
    case 't': {
      // Parsed from the raw line and not from the words, because the text may hold spaces. The min
      // keeps substr from throwing on a bare "t". With exceptions turned off, bad JSON gives a
      // discarded value, which is no string and so fails the next test.
      auto text =
          nlohmann::json::parse(line.substr(std::min<std::size_t>(2, line.size())), nullptr, false);
      if (!text.is_string()) return error = "expected \"t\" and a quoted text", std::nullopt;
      e.kind = Kind::Text;
      e.text = text.get<std::string>();
      return e;
    }
    case 'f':
      if (!want(2, "f 0|1") || (w[1] != "0" && w[1] != "1"))
        return error = "expected \"f 0\" or \"f 1\"", std::nullopt;
      e.kind = Kind::Focus;
      e.flag = w[1] == "1";
      return e;
    case 'b': {
      if (!want(3, "b BUTTON 0|1")) return std::nullopt;
      auto b = ButtonByName(w[1]);
      if (!b) return error = "no pad button \"" + std::string(w[1]) + "\"", std::nullopt;
      if (w[2] != "0" && w[2] != "1")
        return error = "expected 0 or 1 after the button", std::nullopt;
      e.kind = Kind::PadButton;
      e.padButton = *b;
      e.flag = w[2] == "1";
      return e;
    }
    case 'a': {
      if (!want(3, "a AXIS VALUE")) return std::nullopt;
      auto a = AxisByName(w[1]);
      if (!a) return error = "no pad axis \"" + std::string(w[1]) + "\"", std::nullopt;
      auto v = ReadFloat(w[2]);
      if (!v) return error = "expected a number, found \"" + std::string(w[2]) + "\"", std::nullopt;
      e.kind = Kind::PadAxis;
      e.padAxis = *a;
      e.delta = {*v, 0};
      return e;
    }
    default:
      error = "no input \"" + std::string(line) + "\"";
      return std::nullopt;
  }
}

// --- the header ------------------------------------------------------------------------------

std::string ReplayStart::Text() const {
  // ReplayHeaderReader reads these lines back. The magic line must come first, as it is checked by
  // its line number, and "frames" last, as whatever follows it goes to the body reader. The order
  // between them is free.
  std::string t;
  auto line = [&t](const std::string& s) { t += s + "\n"; };
  line(std::string(ReplayFormat::kMagic) + " " + std::to_string(ReplayFormat::kVersion));
  line("game " + game);
  line(std::string("level ") + ReplayFormat::ModeName(mode) + " " + std::to_string(map));
  line("seed " + std::to_string(seed) + " " + std::to_string(draws));
  line("screen " + std::to_string(width) + " " + std::to_string(height));
  // The reader assigns these six by position, so a change of order has to be made in both places.
  // The float members widen to double without loss and come back unchanged.
  line("time " + ReplayFormat::Exact(time) + " " + ReplayFormat::Exact(unscaledTime) + " " +
       ReplayFormat::Exact(fixedAccumulator) + " " + ReplayFormat::Exact(dt) + " " +
       ReplayFormat::Exact(unscaledDt) + " " + ReplayFormat::Exact(timeScale));
  // Written even with no timers, as the bare word, which the reader takes as an empty list.
  std::string due = "timers";
  for (double t : timers) due += " " + ReplayFormat::Exact(t);
  line(due);
  // Keys and buttons are left out when none is held; axes and pointer are written each time.
  if (!held.keys.empty()) {
    std::string keys = "held keys";
    for (auto k : held.keys) keys += std::string(" ") + ReplayFormat::KeyName(k);
    line(keys);
  }
  if (!held.buttons.empty()) {
    std::string buttons = "held buttons";
    for (auto b : held.buttons) buttons += std::string(" ") + ReplayFormat::ButtonName(b);
    line(buttons);
  }
  std::string axes = "held axes";
  for (float a : held.axes) axes += " " + ReplayFormat::Number(a);
  line(axes);
  line("held pointer " + ReplayFormat::Number(held.pointer.x) + " " +
       ReplayFormat::Number(held.pointer.y));
  // On reading, the key ends at the first space and the value at the end of the line. So a key
  // must hold no space and a value no line break; spaces inside a value are kept. The same goes
  // for the store records below.
  for (const auto& [k, v] : settings) line("set " + k + " " + v);
  for (const auto& r : records) line("store " + r.key + (r.integer ? " i " : " s ") + r.text);
  line("frames");
  return t;
}

// ReplayBodyReader::End expects these fields in exactly this order, and "victory" or "defeat" as
// the result.
std::string ReplayEnd::Text() const {
  return "end " + result + " kills=" + std::to_string(kills) + " money=" + std::to_string(money) +
         " day=" + std::to_string(day) + " band=" + std::to_string(band);
}

// One ReplayFrames item stands for a run of frames, so the counts are added: items of 1, 120 and 5
// make 126. Checks and the end line add nothing.
long Replay::FrameCount() const {
  long n = 0;
  for (const auto& item : items)
    if (auto* f = std::get_if<ReplayFrames>(&item)) n += f->count;
  return n;
}

// --- reading ---------------------------------------------------------------------------------

namespace {

// Reads the header's lines (up to "frames") into `start`.
class ReplayHeaderReader {
 public:
  explicit ReplayHeaderReader(ReplayStart& start) : s_(start) {}

  // False with `error` when the line is wrong; `done` once "frames" came.
  bool Line(std::string_view line, int number, std::string& error) {
    const auto w = ReplayWords(line);
    // Comes before the test for an empty line, so that a file of another kind is told it is no
    // replay whatever its first line holds.
    if (number == 1) return Magic(w, error);
    if (w.empty()) return error = "expected a header line, found an empty one", false;
    const std::string_view key = w[0];
    if (key == "frames" && w.size() == 1) {
      done = true;
      return Complete(error);
    }
    if (key == "game" && w.size() == 2) {
      s_.game = std::string(w[1]);
      // The versions must be equal to the letter; a newer game refuses an older game's replay just
      // as the other way round.
      if (s_.game != DUSK_VERSION)
        return error = "made by Dusktown " + s_.game + "; this is Dusktown " DUSK_VERSION +
                       std::string(", which plays only its own replays"),
               false;
      // Each needed line sets its bit, which Complete looks at once "frames" comes. A line that
      // comes twice is no error: the later values replace the earlier.
      seen_ |= kGame;
      return true;
    }
    if (key == "level" && w.size() == 3) {
      auto mode = ReplayFormat::ModeByName(w[1]);
      auto map = ReplayWhole<int>(w[2]);
      if (!mode || !map) return error = "expected \"level MODE MAP\"", false;
      s_.mode = *mode;
      s_.map = *map;
      seen_ |= kLevel;
      return true;
    }
    if (key == "seed" && w.size() == 3) {
      auto seed = ReplayWhole<std::uint32_t>(w[1]);
      auto draws = ReplayWhole<std::uint64_t>(w[2]);
      if (!seed || !draws) return error = "expected \"seed SEED DRAWS\"", false;
      s_.seed = *seed;
      s_.draws = *draws;
      seen_ |= kSeed;
      return true;
    }
    if (key == "screen" && w.size() == 3) {
      auto width = ReplayWhole<int>(w[1]), height = ReplayWhole<int>(w[2]);
      if (!width || !height || *width < 16 || *height < 9 || *width > 8192 || *height > 8192)
        return error = "expected \"screen WIDTH HEIGHT\"", false;
      s_.width = *width;
      s_.height = *height;
      seen_ |= kScreen;
      return true;
    }
    if (key == "time" && w.size() == 7) {
      // All six are read before the first is stored, so a bad number leaves the start's times as
      // they were.
      std::array<double, 6> v{};
      for (std::size_t i = 0; i < v.size(); ++i) {
        auto x = ReplayFormat::ReadExact(w[i + 1]);
        if (!x) return error = "expected six numbers after \"time\"", false;
        v[i] = *x;
      }
      s_.time = v[0];
      s_.unscaledTime = v[1];
      s_.fixedAccumulator = v[2];
      s_.dt = static_cast<float>(v[3]);
      s_.unscaledDt = static_cast<float>(v[4]);
      s_.timeScale = static_cast<float>(v[5]);
      seen_ |= kTime;
      return true;
    }
    if (key == "timers") {
      // The times are added to the list, so a second "timers" line would extend it. No bit is set:
      // a header without this line is complete.
      for (std::size_t i = 1; i < w.size(); ++i) {
        auto t = ReplayFormat::ReadExact(w[i]);
        if (!t) return error = "expected numbers after \"timers\"", false;
        s_.timers.push_back(*t);
      }
      return true;
    }
    if (key == "held" && w.size() >= 2) return Held(w, error);
    // "set KEY VALUE" and "store KEY i|s TEXT": the value is the rest of the line.
    if (key == "set" && w.size() >= 2) {
      // "set " takes 4 characters, then come the key and one space: in "set volume 0.5" the value
      // starts at 4 + 6 + 1 = 11. With nothing after the key the position lies past the end of the
      // line, and the value is empty.
      const std::size_t at = 4 + w[1].size() + 1;
      s_.settings.emplace_back(std::string(w[1]),
                               std::string(at <= line.size() ? line.substr(at) : ""));
      return true;
    }
    if (key == "store" && w.size() >= 3 && (w[2] == "i" || w[2] == "s")) {
      ReplayStart::Record r;
      r.key = std::string(w[1]);
      r.integer = w[2] == "i";
      // "store " takes 6 characters and the type letter with its two spaces 3: in "store coins i
      // 30" the text starts at 6 + 5 + 3 = 14.
      const std::size_t at = 6 + w[1].size() + 3;
      r.text = at <= line.size() ? std::string(line.substr(at)) : "";
      // Only checked here; the record keeps the number as text.
      if (r.integer && !ReplayWhole<int>(r.text))
        return error = "expected a whole number for the store key " + r.key, false;
      s_.records.push_back(std::move(r));
      return true;
    }
    error = "no header line \"" + std::string(line) + "\"";
    return false;
  }

  bool done = false;

 private:
  // One bit for each line the header cannot do without. Timers, held input, settings and store
  // records have none, as they may be absent.
  enum : unsigned { kGame = 1, kLevel = 2, kSeed = 4, kScreen = 8, kTime = 16 };

  bool Magic(const std::vector<std::string_view>& w, std::string& error) {
    if (w.size() != 2 || w[0] != ReplayFormat::kMagic)
      return error = "not a Dusktown replay (it does not start with \"dusktown-replay\")", false;
    auto v = ReplayWhole<int>(w[1]);
    if (!v || *v != ReplayFormat::kVersion)
      return error = "replay format " + std::string(w[1]) + "; this game reads format " +
                     std::to_string(ReplayFormat::kVersion),
             false;
    return true;
  }

  bool Held(const std::vector<std::string_view>& w, std::string& error) {
    if (w[1] == "keys") {
      for (std::size_t i = 2; i < w.size(); ++i) {
        auto k = ReplayFormat::KeyByName(w[i]);
        if (!k) return error = "no key \"" + std::string(w[i]) + "\"", false;
        s_.held.keys.push_back(*k);
      }
      return true;
    }
    if (w[1] == "buttons") {
      for (std::size_t i = 2; i < w.size(); ++i) {
        auto b = ReplayFormat::ButtonByName(w[i]);
        if (!b) return error = "no pad button \"" + std::string(w[i]) + "\"", false;
        s_.held.buttons.push_back(*b);
      }
      return true;
    }
    // The number of values must match the axes array exactly, so a replay cannot leave an axis
    // unset or write past the array.
    if (w[1] == "axes" && w.size() == 2 + s_.held.axes.size()) {
      for (std::size_t i = 0; i < s_.held.axes.size(); ++i) {
        auto v = ReplayFormat::ReadFloat(w[i + 2]);
        if (!v) return error = "expected a number, found \"" + std::string(w[i + 2]) + "\"", false;
        s_.held.axes[i] = *v;
      }
      return true;
    }
    if (w[1] == "pointer" && w.size() == 4) {
      auto p = ReplayPoint(w[2], w[3]);
      if (!p) return error = "expected \"held pointer X Y\"", false;
      s_.held.pointer = *p;
      return true;
    }
    error = "no header line \"held " + std::string(w[1]) + "\"";
    return false;
  }

  bool Complete(std::string& error) {
    static constexpr std::pair<unsigned, const char*> kNeeded[] = {
        {kGame, "game"}, {kLevel, "level"}, {kSeed, "seed"}, {kScreen, "screen"}, {kTime, "time"}};
    // Names the first missing line in the table's order, not all of them.
    for (auto [bit, name] : kNeeded)
      if (!(seen_ & bit))
        return error = std::string("the header has no \"") + name + "\" line", false;
    return true;
  }

  ReplayStart& s_;
  unsigned seen_ = 0;
};

// Reads the body's lines into items.
class ReplayBodyReader {
 public:
  explicit ReplayBodyReader(std::vector<ReplayItem>& items) : items_(items) {}

  // Events and clock reads gather in pending_ until a line with a frame count closes the group and
  // makes it an item. They therefore stand before the count they belong to.
  bool Line(std::string_view line, std::size_t offset, std::string& error) {
    if (line.empty()) return error = "expected a line, found an empty one", false;
    if (line[0] >= '0' && line[0] <= '9') {
      auto n = ReplayWhole<long>(line);
      if (!n || *n < 1)
        return error = "expected a count of frames, found \"" + std::string(line) + "\"", false;
      pending_.dt = dt_;
      pending_.count = *n;
      items_.emplace_back(std::move(pending_));
      // A moved-from object has no certain contents, so it is set back to empty before the next
      // group gathers.
      pending_ = {};
      return true;
    }
    if (line[0] == '@') {
      // Whole ticks are the short form: "@24" is 24 divided by kTicksPerSecond. "@=" takes an
      // exact number of seconds for a length that is no whole number of ticks. Either holds for
      // the groups that follow until the next "@" line.
      std::optional<double> dt;
      if (line.size() > 2 && line[1] == '=')
        dt = ReplayFormat::ReadExact(line.substr(2));
      else if (auto ticks = ReplayWhole<int>(line.substr(1)); ticks && *ticks >= 0)
        dt = *ticks / static_cast<double>(ReplayFormat::kTicksPerSecond);
      if (!dt || *dt < 0) return error = "expected \"@TICKS\" or \"@=SECONDS\"", false;
      dt_ = *dt;
      return true;
    }
    if (line.rfind("c ", 0) == 0) {
      auto s = ReplayWhole<std::int64_t>(line.substr(2));
      if (!s) return error = "expected \"c SECONDS\"", false;
      // Kept in the order of the lines, as one group may hold several reads.
      pending_.clockReads.push_back(*s);
      return true;
    }
    if (line.rfind("h ", 0) == 0) return Check(line, offset, error);
    if (line.rfind("end ", 0) == 0) return End(line, offset, error);
    if (ReplayFormat::IsEventLine(line)) {
      auto e = ReplayFormat::ReadEvent(line, error);
      if (!e) return false;
      pending_.events.push_back(std::move(*e));
      return true;
    }
    error = "no replay line \"" + std::string(line) + "\"";
    return false;
  }

 private:
  // Adds its item without touching pending_: events read before a check line still belong to the
  // next frame count. The offset remembers where in the text the line began.
  bool Check(std::string_view line, std::size_t offset, std::string& error) {
    const auto w = ReplayWords(line);
    auto second =
        w.size() == 2 + game::LevelStateHash::kParts ? ReplayWhole<int>(w[1]) : std::nullopt;
    ReplayCheck c;
    c.offset = offset;
    bool ok = second.has_value() && *second >= 0;
    // A wrong number of words has already made `ok` false, which keeps the loop from reading words
    // that are not there.
    for (int i = 0; ok && i < game::LevelStateHash::kParts; ++i) {
      const std::string_view hex = w[static_cast<std::size_t>(i) + 2];
      std::uint32_t v = 0;
      auto r = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
      // Exactly eight digits, leading zeros included; from_chars in base 16 takes no "0x", so a
      // prefixed value fails as well.
      ok = hex.size() == 8 && r.ec == std::errc() && r.ptr == hex.data() + hex.size();
      c.hash.parts[static_cast<std::size_t>(i)] = v;
    }
    if (!ok)
      return error = "expected \"h SECOND\" and " + std::to_string(game::LevelStateHash::kParts) +
                     " hashes of 8 hex digits, found \"" + std::string(line) + "\"",
             false;
    c.second = *second;
    items_.emplace_back(c);
    return true;
  }

  bool End(std::string_view line, std::size_t offset, std::string& error) {
    const auto w = ReplayWords(line);
    ReplayEnd e;
    e.offset = offset;
    bool ok = w.size() == 6 && (w[1] == "victory" || w[1] == "defeat");
    if (ok) e.result = std::string(w[1]);
    // Each name is paired with the member it fills, in the order the words must come. The pointers
    // lead into the local `e`, which is copied into the items once all four are read.
    const std::pair<const char*, int*> fields[] = {
        {"kills=", &e.kills}, {"money=", &e.money}, {"day=", &e.day}, {"band=", &e.band}};
    for (std::size_t i = 0; ok && i < 4; ++i) {
      const std::string_view word = w[i + 2];
      const std::string_view name = fields[i].first;
      auto v = word.rfind(name, 0) == 0 ? ReplayWhole<int>(word.substr(name.size())) : std::nullopt;
      ok = v.has_value();
      if (ok) *fields[i].second = *v;
    }
    if (!ok) return error = "expected \"end victory|defeat kills=N money=N day=N band=N\"", false;
    items_.emplace_back(e);
    return true;
  }

  std::vector<ReplayItem>& items_;
  // The group being gathered. If the text ends before its count line, it does not become an item.
  ReplayFrames pending_;
  // The frame length until the first "@" line.
  double dt_ = 1.0 / 60.0;
};

}  // namespace

// Feeds the text line by line to the header reader and, once that is done, to the body reader. A
// cut text is still a replay if its header is whole: `cut` tells the caller that the end may be
// missing. The first wrong line gives up the whole replay.
std::optional<Replay> Replay::Parse(std::string_view text, const std::string& name, bool cut,
                                    std::string& error) {
  Replay replay;
  replay.cut = cut;
  // A file cut short ends inside its last line: that line is not read.
  if (!text.empty() && text.back() != '\n') {
    replay.cut = true;
    // Keeps everything up to and including the last line break. Text without one has no whole line
    // and becomes empty, which the header test after the loop reports.
    const auto last = text.rfind('\n');
    text = last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
  }
  ReplayHeaderReader header(replay.start);
  ReplayBodyReader body(replay.items);
  std::size_t at = 0;
  int number = 0;
  while (at < text.size()) {
    // Always finds one: text that is not empty ends in a line break here.
    const std::size_t end = text.find('\n', at);
    std::string_view line = text.substr(at, end - at);
    // Accepts Windows line ends. The "\r" still counts in the offsets, as `at` moves on from the
    // line break.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    std::string what;
    const bool ok = header.done ? body.Line(line, at, what) : header.Line(line, number, what);
    if (!ok) {
      error = name + ": offset " + std::to_string(at) + " (line " + std::to_string(number) +
              "): " + what;
      return std::nullopt;
    }
    at = end + 1;
  }
  if (!header.done) {
    error = name + ": offset " + std::to_string(text.size()) + " (line " +
            std::to_string(number + 1) + "): the header ends before its \"frames\" line" +
            (replay.cut ? " (the file is cut short)" : "");
    return std::nullopt;
  }
  return replay;
}

std::optional<Replay> Replay::Load(const std::string& file, std::string& error) {
  // zlib also passes through files that are not compressed, so a replay unpacked to plain text
  // loads the same way.
  gzFile in = gzopen(file.c_str(), "rb");
  if (!in) {
    error = file + ": cannot be opened";
    return std::nullopt;
  }
  std::string text;
  char buf[16384];
  bool cut = false;
  for (;;) {
    const int n = gzread(in, buf, sizeof buf);
    if (n > 0) text.append(buf, static_cast<std::size_t>(n));
    // A full buffer means there may be more. Anything less is the end or an error, and gzerror
    // tells which; a negative count adds nothing to the text.
    if (n == static_cast<int>(sizeof buf)) continue;
    int code = Z_OK;
    const char* why = gzerror(in, &code);
    // A stream that stops short (a crash, a kill) keeps what came before it; anything else wrong
    // with the compressed data is damage.
    if (code == Z_BUF_ERROR) {
      cut = true;
    } else if (code != Z_OK) {
      error = file + ": offset " + std::to_string(text.size()) +
              ": the compressed data is damaged (" + (why ? why : "?") + ")";
      // Closed only after the message is put together, because the text behind `why` belongs to
      // the stream and goes with it.
      gzclose(in);
      return std::nullopt;
    }
    break;
  }
  gzclose(in);
  // The offsets in Parse's messages count bytes of the unpacked text, not of the file on disk.
  return Parse(text, file, cut, error);
}

}  // namespace dusk
