// SPDX-License-Identifier: MIT
#include "app/AppOptions.h"

#include "data/CsvCtr.h"
#include "platform/core/NumberText.h"

namespace dusk {
namespace {

// Turns the command line into an AppOptions, or into an error text and no options. ParseAppOptions
// walks the arguments once and hands the values with a form of their own to small parsers, which
// fill the result and set the error when they refuse. Rules that tie flags together are checked
// after the walk, so the order in which flags are given does not matter to them.
template <class T>
bool ReadNumber(const std::string& s, T& out) {
  auto value = engine::ParseNumber<T>(s);
  // On failure out keeps its old value, so callers test the result before they use the number.
  if (value) out = *value;
  return value.has_value();
}

// tutorial, endless or stage:N with N a stage the game has.
bool ParseLevel(const std::string& text, LevelStart& out, std::string& error) {
  if (text == "tutorial") {
    out = {game::StartGameMoShi::JiaoCheng, 0};
    return true;
  }
  if (text == "endless") {
    out = {game::StartGameMoShi::WuJing, -2};
    return true;
  }
  const int last = game::CsvCtr::StageCount;
  if (text.rfind("stage:", 0) == 0) {
    int n = 0;
    // "stage:" is six characters long, so stage:3 leaves "3" and gives n = 3. The range test
    // refuses 0 and stages past the last one.
    if (ReadNumber(text.substr(6), n) && n >= 1 && n <= last) {
      out = {game::StartGameMoShi::ChuangGuan, n};
      return true;
    }
    error = "--level stage:N wants N from 1 to " + std::to_string(last) + ", not " + text.substr(6);
    return false;
  }
  error = "--level wants tutorial, endless or stage:N, not " + text;
  return false;
}

// FILE or FILE@FRAME; the frame counts from 1.
bool ParseScreenshot(const std::string& text, AppOptions& o, std::string& error) {
  o.screenshot = text;
  // Clears the frame of an earlier --screenshot, so that with `a.png@5` followed by `b.png` the
  // second flag wins whole and no frame 5 is left over.
  o.screenshotFrame.reset();
  auto at = text.rfind('@');
  // Without an @ the whole text is the file. The comma expression runs only for empty text, where
  // it sets the error and yields false.
  if (at == std::string::npos) return !text.empty() || (error = "--screenshot wants a file", false);
  long frame = 0;
  if (at == 0 || !ReadNumber(text.substr(at + 1), frame) || frame < 1) {
    error = "--screenshot wants FILE or FILE@FRAME with FRAME a whole number from 1, not " + text;
    return false;
  }
  o.screenshot = text.substr(0, at);
  o.screenshotFrame = frame;
  return true;
}

// WxH, each side a whole number within WindowSize's limits.
bool ParseSize(const std::string& text, WindowSize& out, std::string& error) {
  auto x = text.find('x');
  int w = 0, h = 0;
  auto within = [](int n) { return n >= WindowSize::kSmallest && n <= WindowSize::kLargest; };
  // The missing x is tested first, so the substr calls run only with a real position. For
  // 1920x1080 they give "1920" and "1080". out is written only after both sides pass, so a refused
  // size leaves the default alone.
  if (x == std::string::npos || !ReadNumber(text.substr(0, x), w) ||
      !ReadNumber(text.substr(x + 1), h) || !within(w) || !within(h)) {
    error = "--size wants WxH (like 1920x1080), each a whole number from " +
            std::to_string(WindowSize::kSmallest) + " to " + std::to_string(WindowSize::kLargest) +
            ", not " + text;
    return false;
  }
  out = {w, h};
  return true;
}

}  // namespace

// Printed for --help and after a parse error. The text is kept by hand, so a flag added to or
// changed in ParseAppOptions needs its line here too.
std::string AppUsage() {
  return "usage: dusktown [options]\n"
         "  --headless              run without a window\n"
         "  --size WxH              the window (or headless picture) size, default 1280x720\n"
         "  --frames N              stop after N frames\n"
         "  --seconds S             stop after S seconds of game frames\n"
         "  --screenshot FILE[@N]   write a PNG of frame N (default: the last frame)\n"
         "  --data-dir DIR          where saves, the log and settings.json live\n"
         "  --seed N                seed the random generator\n"
         "  --server URL            the game server's base URL\n"
         "  --level MODE[:INDEX]    straight into a level: tutorial, endless or stage:N\n"
         "  --hero ID               with --level: play hero ID (10001-10005), not the saved one\n"
         "  --items                 with --level: items of each kind lie ahead of the hero\n"
         "  --panel NAME            straight onto a panel: draw (the draw panel) or ten\n"
         "  --script FILE           play a file of player actions and checks\n"
         "  --clock ISO-TIME        start the wall clock at this local time\n"
         "  --store-seed FILE       write a JSON object of keys into the store first\n"
         "  --dump-store            print the store as JSON and exit\n"
         "  --autoplay              a bot plays the level (--level, default stage:1), again\n"
         "                          and again until --seconds or --frames run out\n"
         "  --autoplay-levels N     the same, stopping after N levels\n"
         "  --replay FILE           play a kept level again (replays/ in the data directory);\n"
         "                          with it --screenshot FILE@N pictures game second N\n"
         "  --until N               with --replay: stop after game second N (in a window\n"
         "                          the game pauses there and goes on)\n"
         "  --set KEY=VALUE         a setting (wins over settings.json and the environment)\n"
         "  --log-level LEVEL       info, warning, error or off\n"
         "  --help, --version\n";
}

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args,
                                          std::string& error) {
  AppOptions o;
  // Counted by index because value() moves i on to the argument it consumes. The reference a stays
  // bound to the flag itself, so later messages still name the flag and not its value.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like: in `--seed --items` the text "--items"
    // becomes the seed's value and is refused as a number. Only the end of the list counts as a
    // missing value.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else if (a == "--dump-store")
      o.dumpStore = true;
    else if (a == "--autoplay")
      o.autoplay = true;
    else if (a == "--autoplay-levels") {
      long n = 0;
      if (!value(v)) return std::nullopt;
      // The comma form used from here on assigns the error and then returns nullopt, so a failed
      // parse leaves no options without a message.
      if (!ReadNumber(v, n) || n < 1)
        return error = "--autoplay-levels wants a whole number from 1, not " + v, std::nullopt;
      // Implies --autoplay, so the check against --replay below catches this flag as well.
      o.autoplay = true;
      o.autoplayLevels = n;
    } else if (a == "--items")
      o.items = true;
    else if (a == "--frames") {
      long n = 0;
      if (!value(v)) return std::nullopt;
      // Zero is allowed: AppLoop tests the limit before a frame, so --frames 0 runs none.
      if (!ReadNumber(v, n) || n < 0)
        return error = "--frames wants a whole number, not " + v, std::nullopt;
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) return std::nullopt;
      if (!ReadNumber(v, s) || s < 0)
        return error = "--seconds wants a number of seconds, not " + v, std::nullopt;
      o.seconds = s;
    } else if (a == "--seed") {
      unsigned s = 0;
      if (!value(v)) return std::nullopt;
      if (!ReadNumber(v, s)) return error = "--seed wants a whole number, not " + v, std::nullopt;
      o.seed = s;
    } else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;
    } else if (a == "--log-level") {
      // Kept as text here; RunApp checks it against the known levels.
      if (!value(o.logLevel)) return std::nullopt;
    } else if (a == "--size") {
      if (!value(v) || !ParseSize(v, o.size, error)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(v) || !ParseScreenshot(v, o, error)) return std::nullopt;
    } else if (a == "--level") {
      LevelStart start;
      // The raw text and the parsed start are both kept: the replay check below looks at the text,
      // the --hero and --items checks at the start.
      if (!value(o.level) || !ParseLevel(o.level, start, error)) return std::nullopt;
      o.levelStart = start;
    } else if (a == "--hero") {
      int id = 0;
      if (!value(v)) return std::nullopt;
      if (!ReadNumber(v, id)) return error = "--hero wants a hero id, not " + v, std::nullopt;
      o.hero = id;
    } else if (a == "--panel") {
      if (!value(o.panel)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--clock") {
      if (!value(o.clock)) return std::nullopt;
    } else if (a == "--store-seed") {
      if (!value(o.storeSeed)) return std::nullopt;
    } else if (a == "--replay") {
      if (!value(o.replay)) return std::nullopt;
    } else if (a == "--until") {
      int n = 0;
      if (!value(v)) return std::nullopt;
      if (!ReadNumber(v, n) || n < 0)
        return error = "--until wants a whole number of game seconds, not " + v, std::nullopt;
      o.until = n;
    } else if (a == "--server") {
      if (!value(o.server)) return std::nullopt;
    } else if (a == "--set") {
      if (!value(v)) return std::nullopt;
      // The first = splits, so a=b=c sets a to "b=c" and a= sets it to empty text; only an empty
      // key is refused. Pairs keep their order, and RunApp applies them in it.
      auto eq = v.find('=');
      if (eq == std::string::npos || eq == 0)
        return error = "--set wants KEY=VALUE, not " + v, std::nullopt;
      o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  // Checked after the loop, so `--hero 10001 --level stage:1` is as good as the other way round.
  if (o.hero && !o.levelStart) return error = "--hero goes with --level", std::nullopt;
  if (o.items && !o.levelStart) return error = "--items goes with --level", std::nullopt;
  if (o.until && o.replay.empty()) return error = "--until goes with --replay", std::nullopt;
  if (!o.replay.empty()) {
    // A replay starts its own level the way it was started.
    const std::pair<bool, const char*> others[] = {{!o.level.empty(), "--level"},
                                                   {!o.script.empty(), "--script"},
                                                   {o.autoplay, "--autoplay"},
                                                   {!o.panel.empty(), "--panel"},
                                                   {!o.storeSeed.empty(), "--store-seed"},
                                                   {o.dumpStore, "--dump-store"}};
    // The first match in table order is reported, not the first on the command line. --hero and
    // --items need no entry, as they already require --level.
    for (auto [given, flag] : others)
      if (given)
        return error = std::string("--replay plays its own level; it does not go with ") + flag,
               std::nullopt;
  }
  return o;
}

}  // namespace dusk
