// SPDX-License-Identifier: MIT
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "support/EngineFixture.h"

namespace dusk::test {

/// Runs the whole game in-process, headless, in a fresh data directory.
struct AppRun {
  // Stays -1 until RunApp has returned a code.
  int code = -1;
  std::string out, err;
};

inline AppRun RunGame(std::vector<std::string> args, const std::filesystem::path& dataDir) {
  // These go in front of the test's own flags, so a test that passes --seed has it twice, its own
  // value last.
  args.insert(args.begin(),
              {"--headless", "--data-dir", dataDir.string(), "--seed", "1", "--log-level", "off"});
  std::ostringstream out, err;
  AppRun r;
  r.code = RunApp(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

inline std::filesystem::path WriteFile(const std::filesystem::path& dir, const std::string& name,
                                       const std::string& text) {
  auto p = dir / name;
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the path is returned.
  std::ofstream(p) << text;
  return p;
}

}  // namespace dusk::test
