// SPDX-License-Identifier: MIT
#include "app/App.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/AppDisplay.h"
#include "app/AppLoop.h"
#include "app/AppOptions.h"
#include "app/AppSession.h"
#include "app/FramePacer.h"
#include "app/ReplayFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"

namespace dusk {
namespace {

/// A little under one refresh of the window's display: with vsync the display sets the pace and
/// the pacer never has to wait; without it (or where vsync does nothing) the loop does not spin.
double ShortestFrame() {
  int refresh = 0;
  auto* backend = engine::Engine::Instance().Service<engine::RenderSystem>().backend();
  SDL_DisplayMode mode;
  if (backend && backend->window() && SDL_GetWindowDisplayMode(backend->window(), &mode) == 0)
    refresh = mode.refresh_rate;
  // Without a window, or when SDL reports a rate of 0 for unknown, 60 Hz stands in: 0.9 / 60 is 15
  // ms, just under the 16.7 ms of a real refresh. At 144 Hz the result is 6.25 ms.
  if (refresh <= 0) refresh = 60;
  return 0.9 / refresh;
}

std::filesystem::path ThrowawayDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "dusktown-replay-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so pattern names the new directory
  // afterwards. An empty path tells the caller it failed.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

int RunApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  auto parsed = ParseAppOptions(args, error);
  if (!parsed) {
    err << "dusktown: " << error << "\n" << AppUsage();
    return 2;
  }
  AppOptions opt = *parsed;
  // Help and version are answered before the display check, so both work on a machine without one.
  // The whole command line must still parse first.
  if (opt.help) {
    out << AppUsage();
    return 0;
  }
  if (opt.version) {
    out << "dusktown " << DUSK_VERSION << "\n";
    return 0;
  }
  engine::LogLevel level;
  if (!engine::Log::ParseLevel(opt.logLevel, level)) {
    err << "dusktown: --log-level wants info, warning, error or off, not " << opt.logLevel << "\n";
    return 2;
  }
  if (!opt.headless && !HasDisplay()) {
    err << "dusktown: no display found (DISPLAY is not set); run with --headless\n";
    return 2;
  }
  engine::Log::SetLevel(level);

  // A replay is read whole and checked before anything else happens; it plays in a data
  // directory of its own, thrown away afterwards, so the player's saves are never touched.
  std::optional<Replay> replay;
  std::filesystem::path throwaway;
  if (!opt.replay.empty()) {
    std::string error;
    replay = Replay::Load(opt.replay, error);
    if (!replay) {
      err << "dusktown: " << error << "\n";
      return 2;
    }
    throwaway = ThrowawayDir();
    if (throwaway.empty()) {
      err << "dusktown: no folder for the replay's throwaway saves could be made\n";
      return 1;
    }
    opt.dataDir = throwaway;
    // The recorded seed and size replace any given by --seed and --size. They are copied here
    // because the replay is moved into the session later.
    opt.seed = replay->start.seed;
    opt.size = {replay->start.width, replay->start.height};
  }
  // Declared outside the engine's block, so it is destroyed after the engine, and it covers each
  // return from here on. Without a replay the path is empty and nothing is removed. The error_code
  // form keeps a failed removal from throwing out of a destructor.
  struct RemoveAfter {
    std::filesystem::path dir;
    ~RemoveAfter() {
      std::error_code ec;
      if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
  } removeThrowaway{throwaway};

  engine::EngineOptions eo;
  eo.dataDir = opt.dataDir.empty() ? engine::Engine::DefaultDataDir() : opt.dataDir;
  eo.headless = opt.headless;
  // The seed is optional, so a given seed of 0 still counts as seeded.
  if (opt.seed) {
    eo.seed = *opt.seed;
    eo.seeded = true;
  }
  std::error_code ec;
  // A directory that already exists is no error here. This has to come before the log file is set,
  // since the log lies inside it.
  std::filesystem::create_directories(eo.dataDir, ec);
  if (ec) {
    err << "dusktown: cannot create the data directory " << eo.dataDir.string() << ": "
        << ec.message() << "\n";
    return 1;
  }
  engine::Log::SetFile(eo.dataDir / "dusktown.log");

  int code = 0;
  {
    // On the normal path this block ends before the log file is unset, so the engine and the
    // session are gone by then.
    engine::Engine engine(eo);
    for (auto& [k, v] : opt.settings) engine.settings().Set(k, v);
    // Set after the --set pairs, so --server wins over a server.url given there.
    if (!opt.server.empty()) engine.settings().Set("server.url", opt.server);
    if (!opt.clock.empty()) {
      auto t = engine::DateTime::ParseIso(opt.clock);
      if (!t) {
        err << "dusktown: --clock wants a local time like 2026-12-23T09:30:00, not " << opt.clock
            << "\n";
        return 2;
      }
      // The fake clock is in place before the session starts, so nothing Start does reads the real
      // time first.
      engine::Clock::UseFake(*t, true);
    }
    AppSession setup;
    if (replay) setup.PlayReplay(std::move(*replay));
    // Start gets code by reference; when it returns false no frame is run and the program exits
    // with whatever code holds.
    if (!setup.Start(opt, out, err, code)) {
      setup.Finish(code);
      engine::Log::SetFile({});
      return code;
    }

    SteadyFrameClock clock;
    std::optional<FramePacer> pacer;
    // Headless there is no pacer: the loop gets null and steps fixed frames, and the summary line
    // below is skipped.
    if (!opt.headless) pacer.emplace(clock, ShortestFrame());
    AppLoop loop(engine, {opt.frames, opt.seconds}, pacer ? &*pacer : nullptr);
    // These callbacks hold setup by reference, which is sound because it is declared before the
    // loop and so outlives it.
    loop.finished = [&setup] { return setup.Finished(); };
    loop.beforeFrame = [&setup](long frame) { setup.BeforeFrame(frame); };
    loop.afterFrame = [&setup](long frame) { setup.AfterFrame(frame); };
    loop.frameTime = [&setup](double dt) { return setup.FrameTime(dt); };
    const double wallStart = clock.Now();
    const long frames = loop.Run();
    if (pacer) {
      const double wall = clock.Now() - wallStart;
      char line[160];
      std::snprintf(line, sizeof line,
                    "frames: %ld in %.2f s of wall time (%.1f a second), %.2f s of game time",
                    frames, wall, wall > 0 ? frames / wall : 0.0, engine.unscaledTime());
      engine::Log::Info(line);
    }
    // A nonzero exit code from the engine replaces the one so far, and Finish then has the last
    // word on what is returned.
    if (engine.exitCode() != 0) code = engine.exitCode();
    code = setup.Finish(code);
  }
  engine::Log::SetFile({});
  return code;
}

int RunApp(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunApp(args, std::cout, std::cerr);
}

}  // namespace dusk
