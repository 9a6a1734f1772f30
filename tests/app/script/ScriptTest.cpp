// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "AppRun.h"
#include "app/Script.h"

namespace dusk::test {
namespace {

TEST(ScriptParse, ErrorsNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"wait 1\njump high\n", "a.play:2: unknown command \"jump\""},
      {"# comment\n\nwait soon\n", "a.play:3: wait: wants seconds, not \"soon\""},
      {"click\n", "a.play:1: click takes 1 argument(s), not 0"},
      {"clock 24\n", "a.play:1: clock: wants +HOURS"},
      {"expect-text \"open\n", "a.play:1: a quoted argument is not closed"},
      {"tap-world 1 y\n", "a.play:1: tap-world: wants two numbers X Y"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Script::Parse(c.text, "a.play", error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST(ScriptParse, FreeTextArgumentsKeepTheirWords) {
  std::string error;
  auto s = Script::Parse("expect-text Title 欢迎 来到 暮色镇\nexpect-log \"scene loaded\"\n", "a",
                         error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->commands[0].args, (std::vector<std::string>{"Title", "欢迎 来到 暮色镇"}));
  EXPECT_EQ(s->commands[1].args, (std::vector<std::string>{"scene loaded"}));
}

class ScriptRun : public ::testing::Test {
 protected:
  void SetUp() override { dir = MakeTempDir("script"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(ScriptRun, ABrokenScriptFailsBeforeTheGameStarts) {
  auto file = WriteFile(dir, "bad.play", "wait 1\nfly away\n");
  auto r = RunGame({"--script", file.string()}, dir / "data");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("bad.play:2: unknown command \"fly\""), std::string::npos) << r.err;
}

TEST_F(ScriptRun, ChecksPassAgainstASeededStore) {
  auto seed =
      WriteFile(dir, "seed.json",
                R"({"Money": 120, "NewDay": {"TenNum": 3, "SaveTime": "2026-01-02T00:00:00"}})");
  auto file = WriteFile(dir, "ok.play",
                        "expect-store Money 120\n"
                        "expect-store NewDay TenNum 3\n"
                        "wait 0.5\n"
                        "expect-log \"scene loaded: GamePermission\"\n");
  auto r = RunGame({"--store-seed", seed.string(), "--script", file.string()}, dir / "data");
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(ScriptRun, AWrongExpectationFailsWithItsLineNumber) {
  auto seed = WriteFile(dir, "seed.json", R"({"Money": 120})");
  auto file = WriteFile(dir, "wrong.play", "wait 0.1\n\nexpect-store Money 121\nwait 5\n");
  auto r = RunGame({"--store-seed", seed.string(), "--script", file.string()}, dir / "data");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("wrong.play:3: expected Money = 121, found 120"), std::string::npos)
      << r.err;
}

TEST_F(ScriptRun, DumpStorePrintsTheSeededValues) {
  auto seed = WriteFile(dir, "seed.json",
                        R"({"Money": 77, "AudioMusic": 0.5, "CurrentUser": {"ID": 10003}})");
  auto r = RunGame({"--store-seed", seed.string(), "--dump-store"}, dir / "data");
  ASSERT_EQ(r.code, 0) << r.err;
  auto doc = nlohmann::json::parse(r.out);
  EXPECT_EQ(doc["Money"], 77);
  EXPECT_FLOAT_EQ(doc["AudioMusic"].get<float>(), 0.5f);
  EXPECT_EQ(doc["CurrentUser"], "{\"ID\":10003}");
}

}  // namespace
}  // namespace dusk::test

namespace dusk::test {
namespace {

TEST(AppFlags, NoDisplayWithoutHeadlessIsOneClearLineAndAFailure) {
  std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  std::string savedWayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  std::ostringstream out, err;
  int code = RunApp({"--frames", "1"}, out, err);
  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
  if (!savedWayland.empty()) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
  EXPECT_NE(code, 0);
  EXPECT_EQ(err.str(), "dusktown: no display found (DISPLAY is not set); run with --headless\n");
}

TEST(AppFlags, BadFlagsAndLevelsAreRefused) {
  auto dir = MakeTempDir("flags");
  for (auto args : std::vector<std::vector<std::string>>{{"--frames", "many"},
                                                         {"--level", "stage:17"},
                                                         {"--level", "moon"},
                                                         {"--clock", "noon"}}) {
    auto r = RunGame(args, dir);
    EXPECT_EQ(r.code, 2) << args[0] << " " << args[1];
    EXPECT_FALSE(r.err.empty());
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dusk::test
