// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "AppRun.h"
#include "platform/core/Resources.h"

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

TEST_P(PlayScripts, RunsToItsEnd) {
  fs::path script = ScriptsDir() / GetParam();
  fs::path dir = MakeTempDir("play");
  auto r = RunGame(ArgsOf(script), dir);
  EXPECT_EQ(r.code, 0) << r.err;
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
