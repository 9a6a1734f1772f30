// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "support/EngineFixture.h"

// Starts the built game as a child process on a temporary asset folder in which one table has been
// edited, then checks how it ended and what it wrote to stderr. Each case pairs an edit of a
// shipped table's text with the message that edit must cause. The test lays out the folder, passes
// its path in the environment, waits for the child to end and only then reads the captured stderr.
// The files it writes sit under the fixture's `dir`, which is made before a case and removed after
// it.
extern char** environ;

namespace game {
namespace {

namespace fs = std::filesystem;

struct BrokenTable {
  const char* name;
  const char* table;
  std::string (*edit)(std::string shipped);
  const char* expected;  // in the error the game prints
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
  // struct's raw bytes.
  friend void PrintTo(const BrokenTable& b, std::ostream* os) { *os << b.name; }
};

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BrokenTableStopsTheGame : public ::testing::TestWithParam<BrokenTable> {
 protected:
  void SetUp() override { dir = dusk::test::MakeTempDir("tables"); }
  // `remove_all` deletes the two directory links themselves and does not follow them, so the real
  // assets stay.
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// The real executable on a copy of the assets with one table spoiled: exit code 3 and the
// table, line and column on stderr.
TEST_P(BrokenTableStopsTheGame, WithExitThreeAndWhere) {
  // Two steps up from this test's own binary: the first drops the file name, the second its
  // directory, so `build/tests/x` leads to `build/dusktown`.
  fs::path game = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "dusktown";
  if (!fs::exists(game)) GTEST_SKIP() << game << " is not built";
  const fs::path real = engine::Resources::AssetRoot();
  fs::path assets = dir / "assets";
  fs::create_directories(assets / "tables");
  // Scenes and resources are only linked since they are not edited; the tables need real copies
  // because one of them changes.
  fs::create_directory_symlink(real / "resources", assets / "resources");
  fs::create_directory_symlink(real / "scenes", assets / "scenes");
  for (const auto& entry : fs::directory_iterator(real / "tables")) {
    std::string text = Read(entry.path());
    // The stem is the file name without its extension, so `HeroData.csv` matches the table
    // "HeroData". The other tables are written out unchanged.
    if (entry.path().stem() == GetParam().table) text = GetParam().edit(text);
    std::ofstream(assets / "tables" / entry.path().filename(), std::ios::binary) << text;
  }

  std::vector<std::string> env;
  // An inherited DUSK_ASSET_DIR is left out, so that the entry added below is the only one and the
  // child cannot pick up the other.
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("DUSK_ASSET_DIR=", 0) != 0) env.emplace_back(*e);
  env.push_back("DUSK_ASSET_DIR=" + assets.string());
  std::vector<char*> envp;
  // These pointers lead into the strings of `env`, so `env` must not grow or change from here
  // until the spawn. The same holds for `argv` and `args`.
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // Consent given before, so the start goes on past the first scene to the tables.
  fs::path seed = dir / "consent.json";
  std::ofstream(seed) << R"({"Agreement": {"yongHu": 1, "yingSi": 1}})";
  std::vector<std::string> args{
      game.string(),           "--headless",  "--frames", "30",           "--data-dir",
      (dir / "data").string(), "--log-level", "off",      "--store-seed", seed.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  fs::path errFile = dir / "stderr.txt";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // WEXITSTATUS has a meaning only after a normal exit, so a child killed by a signal has to fail
  // here first.
  ASSERT_TRUE(WIFEXITED(status));
  std::string err = Read(errFile);
  EXPECT_EQ(WEXITSTATUS(status), 3) << err;
  EXPECT_NE(err.find(GetParam().expected), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTableStopsTheGame,
    ::testing::Values(
        BrokenTable{"NotANumber", "HeroData",
                    [](std::string t) {
                      // The base attack speed of the first hero (column 8) becomes nan.
                      std::size_t row = t.find("\r\n") + 2;
                      std::size_t col = row;
                      for (int i = 0; i < 7; ++i) col = t.find(',', col) + 1;
                      return t.replace(col, t.find(',', col) - col, "nan");
                    },
                    "table \"HeroData\", line 2, column 8 (AttSp): \"nan\" is not a finite number"},
        BrokenTable{"HeaderOnly", "RoleData",
                    [](std::string t) { return t.substr(0, t.find("\r\n") + 2); },
                    "table \"RoleData\": no rows"},
        BrokenTable{"NoStartingHero", "HeroData",
                    [](std::string t) {
                      // The match begins at the line end before the row, and the search from `at +
                      // 2` finds the one after it. Erasing between them takes out one line end
                      // with the row, so no blank line stays behind. Without such a row, `erase`
                      // throws std::out_of_range.
                      std::size_t at = t.find("\r\n10003,");
                      return t.erase(at, t.find("\r\n", at + 2) - at);
                    },
                    "no row for the starting hero 10003"},
        BrokenTable{"HeroWithoutHealth", "HeroData",
                    [](std::string t) {
                      // The first hero's base health (column 4) becomes 0.
                      std::size_t col = t.find("\r\n") + 2;
                      for (int i = 0; i < 3; ++i) col = t.find(',', col) + 1;
                      return t.replace(col, t.find(',', col) - col, "0");
                    },
                    "table \"HeroData\", line 2, column 4 (Hp): \"0\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
