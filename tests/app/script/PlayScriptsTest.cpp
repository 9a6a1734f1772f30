// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>

#include "AppRun.h"
#include "platform/core/Resources.h"
#include "server/ServerCli.h"
#include "server/api/LocalGameServer.h"

namespace dusk::test {
namespace {

namespace fs = std::filesystem;

fs::path ScriptsDir() { return engine::Resources::AssetRoot().parent_path() / "tests" / "scripts"; }

// Extra flags from a line "# args: ..." in the script; a NAME.seed.json beside it seeds the store.
std::vector<std::string> ArgsOf(const fs::path& script) {
  std::vector<std::string> args{"--script", script.string()};
  std::ifstream in(script);
  for (std::string line; std::getline(in, line);) {
    const std::string tag = "# args:";
    if (line.rfind(tag, 0) != 0) continue;
    std::istringstream words(line.substr(tag.size()));
    for (std::string w; words >> w;) args.push_back(w);
  }
  fs::path seed = script;
  seed.replace_extension(".seed.json");
  if (fs::exists(seed)) args.insert(args.end(), {"--store-seed", seed.string()});
  return args;
}

class PlayScripts : public ::testing::TestWithParam<std::string> {};

// A line "# server: KIND..." starts dusktown-server's protocol on a free loopback port for the
// run and checks afterwards that it stored at least one report of each KIND.
std::optional<std::vector<std::string>> ServerReportsOf(const fs::path& script) {
  std::ifstream in(script);
  for (std::string line; std::getline(in, line);) {
    const std::string tag = "# server:";
    if (line.rfind(tag, 0) != 0) continue;
    std::vector<std::string> kinds;
    std::istringstream words(line.substr(tag.size()));
    for (std::string w; words >> w;) kinds.push_back(w);
    return kinds;
  }
  return std::nullopt;
}

// A line "# after: OTHER.play" plays OTHER first in the same data directory: the script is the
// next start of the game and finds what the other one left.
std::string AfterOf(const fs::path& script) {
  std::ifstream in(script);
  const std::string tag = "# after:";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(tag, 0) != 0) continue;
    std::istringstream words(line.substr(tag.size()));
    std::string name;
    words >> name;
    return name;
  }
  return "";
}

// Plays one script in `dir` (with its server, if it asks for one) and checks its reports.
void Play(const fs::path& script, const fs::path& dir) {
  auto args = ArgsOf(script);
  auto reports = ServerReportsOf(script);
  std::unique_ptr<LocalGameServer> server;
  if (reports) {
    server = std::make_unique<LocalGameServer>((dir / "server.db").string(), server::DefaultKey());
    server->now = std::chrono::duration_cast<std::chrono::seconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    args.insert(args.end(), {"--server", server->base(), "--set", "net.offline=0"});
  }
  auto r = RunGame(args, dir);
  EXPECT_EQ(r.code, 0) << script.filename().string() << ": " << r.err;
  if (reports) {
    for (const auto& kind : *reports)
      EXPECT_GT(server->store().CountReports(kind), 0) << "no \"" << kind << "\" report arrived";
  }
}

TEST_P(PlayScripts, RunsToItsEnd) {
  fs::path script = ScriptsDir() / GetParam();
  fs::path dir = MakeTempDir("play");
  if (std::string first = AfterOf(script); !first.empty()) {
    Play(ScriptsDir() / first, dir);
    if (HasFailure()) {
      fs::remove_all(dir);
      return;
    }
  }
  Play(script, dir);
  fs::remove_all(dir);
}

std::vector<std::string> AllScripts() {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(ScriptsDir()))
    if (e.path().extension() == ".play") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlayScripts, ::testing::ValuesIn(AllScripts()),
                         [](const auto& info) {
                           std::string n = info.param.substr(0, info.param.size() - 5);
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
}  // namespace dusk::test
