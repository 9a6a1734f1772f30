// SPDX-License-Identifier: MIT
#include "app/App.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/AppOptions.h"
#include "app/AppSession.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace dusk {
namespace {

constexpr double kFrame = 1.0 / 60.0;

bool HasDisplay() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(var); v && *v) return true;
  return false;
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

  engine::EngineOptions eo;
  eo.dataDir = opt.dataDir.empty() ? engine::Engine::DefaultDataDir() : opt.dataDir;
  eo.headless = opt.headless;
  if (opt.seed) {
    eo.seed = *opt.seed;
    eo.seeded = true;
  }
  std::error_code ec;
  std::filesystem::create_directories(eo.dataDir, ec);
  if (ec) {
    err << "dusktown: cannot create the data directory " << eo.dataDir.string() << ": "
        << ec.message() << "\n";
    return 1;
  }
  engine::Log::SetFile(eo.dataDir / "dusktown.log");

  int code = 0;
  {
    engine::Engine engine(eo);
    for (auto& [k, v] : opt.settings) engine.settings().Set(k, v);
    if (!opt.server.empty()) engine.settings().Set("server.url", opt.server);
    if (!opt.clock.empty()) {
      auto t = engine::DateTime::ParseIso(opt.clock);
      if (!t) {
        err << "dusktown: --clock wants a local time like 2026-12-23T09:30:00, not " << opt.clock
            << "\n";
        return 2;
      }
      engine::Clock::UseFake(*t, true);
    }
    AppSession setup;
    if (!setup.Start(opt, out, err, code)) {
      setup.Finish(code);
      engine::Log::SetFile({});
      return code;
    }

    long frame = 0;
    auto last = std::chrono::steady_clock::now();
    while (!engine.quitRequested() && !setup.Finished()) {
      if (opt.frames && frame >= *opt.frames) break;
      if (opt.seconds && frame * kFrame >= *opt.seconds - 1e-9) break;
      double dt = kFrame;
      if (!opt.headless) {
        auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<double>(now - last).count();
        last = now;
        if (dt < kFrame) {
          std::this_thread::sleep_for(std::chrono::duration<double>(kFrame - dt));
          dt = kFrame;
        }
      }
      setup.BeforeFrame(frame);
      engine.Step(dt);
      setup.AfterFrame(frame);
      ++frame;
    }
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
