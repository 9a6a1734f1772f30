// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "AppRun.h"
#include "app/AppOptions.h"
#include "app/Script.h"
#include "platform/store/FileAccess.h"

namespace dusk::test {
namespace {

// Checks the script language and the command line, from single parser calls up to whole runs of
// the game. The parse tests call Script::Parse and ParseAppOptions directly and compare the start
// of the error. The run tests write scripts and seed files into a temporary directory, hand them
// to RunGame and read its exit code and output. Refused input must give exit code 2, while a
// script whose check fails gives 1. The two display tests also change environment variables, which
// the whole process shares.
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
      // Every number is a finite number, all of the word.
      {"wait nan\n", "a.play:1: wait: wants seconds, not \"nan\""},
      {"wait 2s\n", "a.play:1: wait: wants seconds, not \"2s\""},
      {"wait-until Box inf\n", "a.play:1: wait-until: wants seconds, not \"inf\""},
      {"hold D -inf\n", "a.play:1: hold: wants seconds, not \"-inf\""},
      {"tap-world nan 1\n", "a.play:1: tap-world: wants two numbers X Y"},
      {"tap-world 1 infinity\n", "a.play:1: tap-world: wants two numbers X Y"},
      {"clock +inf\n", "a.play:1: clock: wants +HOURS"},
      {"clock +NaN\n", "a.play:1: clock: wants +HOURS"},
      // Beyond the clock's whole span (0001 to 9999) an hour count means nothing.
      {"clock +1e300\n", "a.play:1: clock: wants +HOURS, such as +24, up to 87649415 "},
      {"clock +87649416\n", "a.play:1: clock: wants +HOURS"},
  };
  // The clock cases turn on one sum: the years 0001 to 9999 hold 3652059 days, which is 87649416
  // hours. The message allows one hour less, 87649415, so the full span is the first count
  // refused.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Script::Parse(c.text, "a.play", error)) << c.text;
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the case's text. A case may therefore give just the beginning, as "clock: wants +HOURS"
    // does.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST(ScriptParse, FreeTextArgumentsKeepTheirWords) {
  std::string error;
  auto s = Script::Parse("expect-text Title 欢迎 来到 暮色镇\nexpect-log \"scene loaded\"\n", "a",
                         error);
  ASSERT_TRUE(s) << error;
  // The unquoted words after the target come back as one argument with their spaces. Quotes do the
  // same for the log text and are themselves removed.
  EXPECT_EQ(s->commands[0].args, (std::vector<std::string>{"Title", "欢迎 来到 暮色镇"}));
  EXPECT_EQ(s->commands[1].args, (std::vector<std::string>{"scene loaded"}));
}

class ScriptRun : public ::testing::Test {
 protected:
  void SetUp() override { dir = MakeTempDir("script"); }
  // Runs even when an ASSERT has ended the test early, so a failed run leaves no directory behind.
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
  // expect-store takes a key and a value, or a key, a field and a value when the entry was seeded
  // as an object. The log is searched after the wait, which gives the scene time to load.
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

// A store the run cannot write is told however the game starts, also straight into a panel
// or a level, where the first panel used to take the notice with it.
TEST_F(ScriptRun, AStoreThatTakesNoWritesIsToldOnEveryWayIn) {
  // The text says that the save file or its folder is read-only and that this session's progress
  // will not be kept. It is read from the box itself, so the box must still be up at that moment;
  // in the two panel cases the requested panel must be active as well.
  const char* notice =
      "expect-text UITipsPanel/Text "
      "存档无法写入：存档文件或它所在的文件夹是只读的。本次游戏的进度不会被保存。\n";
  struct Case {
    std::vector<std::string> args;
    std::string script;
  } cases[] = {
      {{"--panel", "draw"}, std::string("wait 0.2\n") + notice + "expect-active UIChouKa\n"},
      {{"--panel", "ten"}, std::string("wait 0.2\n") + notice + "expect-active TenUI\n"},
      {{"--level", "stage:1"}, std::string("wait-until GameUI\nwait 3.5\n") + notice},
  };
  auto seed = WriteFile(dir, "seed.json", R"({"Agreement": {"yongHu": 1, "yingSi": 1}})");
  // This first run creates the store while the directory is still writable. The file has to exist
  // before its permissions can be changed, since permissions() throws on a missing path.
  ASSERT_EQ(RunGame({"--store-seed", seed.string(), "--frames", "1"}, dir / "data").code, 0);
  const auto store = dir / "data" / "dusktown.db";
  std::filesystem::permissions(store, std::filesystem::perms::owner_read);
  for (const Case& c : cases) {
    auto file = WriteFile(dir, "told.play", c.script);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--script", file.string()});
    // Lives until the end of this pass, so it covers the run below and is gone before the
    // permissions are restored. Under a root user the read-only mode alone would not stop a write.
    store_test::ObeyFilePermissions asUser;
    auto r = RunGame(args, dir / "data");
    EXPECT_EQ(r.code, 0) << c.args[0] << " " << c.args[1] << ": " << r.err;
  }
  // The loop uses EXPECT rather than ASSERT, so a failed case still reaches this line and the
  // store becomes writable again.
  std::filesystem::permissions(
      store, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(ScriptRun, DumpStorePrintsTheSeededValues) {
  auto seed = WriteFile(dir, "seed.json",
                        R"({"Money": 77, "AudioMusic": 0.5, "CurrentUser": {"ID": 10003}})");
  auto r = RunGame({"--store-seed", seed.string(), "--dump-store"}, dir / "data");
  ASSERT_EQ(r.code, 0) << r.err;
  // The whole standard output must be one JSON document: a stray line printed there would make the
  // parse throw.
  auto doc = nlohmann::json::parse(r.out);
  EXPECT_EQ(doc["Money"], 77);
  EXPECT_FLOAT_EQ(doc["AudioMusic"].get<float>(), 0.5f);
  // An entry seeded as an object is dumped as a string holding its JSON, not as a nested object.
  // The comparison is thus with text, and the space after the colon in the seed is gone.
  EXPECT_EQ(doc["CurrentUser"], "{\"ID\":10003}");
}

}  // namespace
}  // namespace dusk::test

namespace dusk::test {
namespace {

TEST(AppFlags, NoDisplayWithoutHeadlessIsOneClearLineAndAFailure) {
  // Copied into strings because the pointer getenv returns may not stay valid once the environment
  // is changed.
  std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  std::string savedWayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  std::ostringstream out, err;
  int code = RunApp({"--frames", "1"}, out, err);
  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
  if (!savedWayland.empty()) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
  EXPECT_NE(code, 0);
  // Compares the whole of the error output, so one more line or a changed word fails the test.
  EXPECT_EQ(err.str(), "dusktown: no display found (DISPLAY is not set); run with --headless\n");
}

// SDL falls back to drivers that show nothing when the display does not answer; the game would
// run with no window and no end.
TEST(AppFlags, ADisplayThatIsNotThereIsNamedAndRefusedUnlessHeadless) {
  std::map<std::string, std::string> saved;
  // Only variables that are set get an entry, so the restoring loop does not create empty ones.
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* v = std::getenv(var)) saved[var] = v;
  setenv("DISPLAY", ":4242", 1);
  // With Wayland or a driver chosen by name, SDL could start without trying DISPLAY. Clearing both
  // leaves the dead display as the one under test.
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  auto dir = MakeTempDir("nodisplay");
  std::ostringstream out, err;
  int code =
      RunApp({"--frames", "1", "--data-dir", dir.string(), "--log-level", "error"}, out, err);
  const bool named = err.str().find("DISPLAY=\":4242\"") != std::string::npos &&
                     err.str().find("--headless") != std::string::npos;
  auto headless = RunGame({"--frames", "1"}, dir);  // asks for no window: nothing to refuse
  // The loop brings back only what was set before. Without this line a machine that had no DISPLAY
  // would keep ":4242" for the later tests of this process.
  unsetenv("DISPLAY");
  for (const auto& [var, value] : saved) setenv(var.c_str(), value.c_str(), 1);
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(named) << "the error names the display and the way out: " << err.str();
  EXPECT_EQ(headless.code, 0) << headless.err;
  std::filesystem::remove_all(dir);
}

TEST(AppFlags, BadFlagsAndLevelsAreRefused) {
  auto dir = MakeTempDir("flags");
  // stage:17 is one past the last stage. stage:3 parses well by itself in the next test, so in its
  // case here the hero id is what gets refused.
  for (auto args : std::vector<std::vector<std::string>>{{"--frames", "many"},
                                                         {"--level", "stage:17"},
                                                         {"--level", "moon"},
                                                         {"--level", "stage:3", "--hero", "99"},
                                                         {"--hero", "10002"},
                                                         {"--clock", "noon"}}) {
    auto r = RunGame(args, dir);
    EXPECT_EQ(r.code, 2) << args[0] << " " << args[1];
    EXPECT_FALSE(r.err.empty());
  }
  std::filesystem::remove_all(dir);
}

// Each number of the command line is all number: no unit, no space, no nan or inf.
TEST(AppFlags, NumbersAreWholeAndFinite) {
  struct Case {
    const char* flag;
    const char* value;
    const char* error;
  } cases[] = {
      {"--frames", "5x", "--frames wants a whole number, not 5x"},
      {"--frames", " 5", "--frames wants a whole number"},
      {"--seconds", "nan", "--seconds wants a number of seconds, not nan"},
      {"--seconds", "inf", "--seconds wants a number of seconds, not inf"},
      {"--seconds", "-1", "--seconds wants a number of seconds"},
      {"--seed", "1e3", "--seed wants a whole number, not 1e3"},
      {"--hero", "10002x", "--hero wants a hero id, not 10002x"},
      {"--level", "stage:3x", "--level stage:N wants N from 1 to 16, not 3x"},
      {"--level", "stage: 2", "--level stage:N wants N from 1 to 16, not  2"},
      {"--level", "stage:", "--level stage:N wants N from 1 to 16, not "},
      {"--level", "stage:nan", "--level stage:N wants N"},
      {"--screenshot", "F@3x", "--screenshot wants FILE or FILE@FRAME"},
      {"--screenshot", "F@", "--screenshot wants FILE or FILE@FRAME"},
      {"--screenshot", "F@0", "--screenshot wants FILE or FILE@FRAME"},
      {"--screenshot", "@5", "--screenshot wants FILE or FILE@FRAME"},
      {"--screenshot", "F@inf", "--screenshot wants FILE or FILE@FRAME"},
      {"--size", "0x0",
       "--size wants WxH (like 1920x1080), each a whole number from 160 to 8192, "
       "not 0x0"},
      {"--size", "12x", "--size wants WxH"},
      {"--size", "x720", "--size wants WxH"},
      {"--size", "1280", "--size wants WxH"},
      {"--size", "widexhigh", "--size wants WxH"},
      {"--size", "1280x720x2", "--size wants WxH"},
      {"--size", " 1280x720", "--size wants WxH"},
      {"--size", "1280X720", "--size wants WxH"},
      {"--size", "-1280x720", "--size wants WxH"},
      {"--size", "1280x100000", "--size wants WxH"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Flag and value go in as separate strings with no shell between, so " 5" keeps its leading
    // space and has to be refused for it.
    EXPECT_FALSE(ParseAppOptions({c.flag, c.value}, error)) << c.flag << " " << c.value;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  std::string error;
  auto ok = ParseAppOptions(
      {"--level", "stage:3", "--screenshot", "shot.png@12", "--seconds", "2.5"}, error);
  // These are ASSERTs because the checks below dereference both optionals.
  ASSERT_TRUE(ok) << error;
  ASSERT_TRUE(ok->levelStart);
  EXPECT_EQ(ok->levelStart->mode, game::StartGameMoShi::ChuangGuan);
  EXPECT_EQ(ok->levelStart->index, 3);
  EXPECT_EQ(ok->screenshot, "shot.png");
  EXPECT_EQ(ok->screenshotFrame, 12);
  EXPECT_EQ(ok->seconds, 2.5);
  auto endless = ParseAppOptions({"--level", "endless", "--screenshot", "plain.png"}, error);
  ASSERT_TRUE(endless && endless->levelStart);
  // An endless level has no stage number and carries the index -2 instead. Without "@FRAME" the
  // screenshot's frame stays empty, and without --size the picture is 1280 by 720.
  EXPECT_EQ(endless->levelStart->index, -2);
  EXPECT_FALSE(endless->screenshotFrame);
  EXPECT_EQ(endless->size.width, 1280);
  EXPECT_EQ(endless->size.height, 720);

  // Through the executable: refused before anything starts, with the usage.
  auto dir = MakeTempDir("flags");
  auto r = RunGame({"--screenshot", "F@3x"}, dir);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("usage: dusktown"), std::string::npos) << r.err;
  std::filesystem::remove_all(dir);
}

// The width and height a PNG's header gives.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A PNG opens with an 8-byte signature, then the first chunk's 4-byte length and 4-byte type,
  // which puts the width at byte 16 and the height at 20. The zero fill makes a missing file read
  // as 0 by 0, which matches no case.
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  // PNG numbers are stored high byte first: 00 00 02 D0 gives 2 * 256 + 208 = 720. The bytes are
  // unsigned, so D0 is not taken for a negative number.
  auto be = [&](int at) { return h[at] << 24 | h[at + 1] << 16 | h[at + 2] << 8 | h[at + 3]; };
  return {be(16), be(20)};
}

TEST(AppFlags, SizeSetsTheHeadlessPictureSize) {
  auto dir = MakeTempDir("size");
  // The picture keeps a 16:9 shape: for 800x600 the width stays and the height becomes 800 * 9 /
  // 16 = 450. Each tuple is copied, so the flags added below belong to this pass alone.
  for (auto [args, w, h] : std::vector<std::tuple<std::vector<std::string>, int, int>>{
           {{}, 1280, 720},
           {{"--size", "1920x1080"}, 1920, 1080},
           {{"--size", "800x600"}, 800, 450}}) {  // as a window of that shape draws it
    // The widths differ from case to case, so a picture left by an earlier pass cannot stand in
    // for a missing one.
    auto shot = dir / ("shot" + std::to_string(w) + ".png");
    args.insert(args.end(), {"--frames", "3", "--screenshot", shot.string()});
    auto r = RunGame(args, dir / "data");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(PngSize(shot), std::make_pair(w, h));
  }
  std::filesystem::remove_all(dir);
}

// A seed file is outside input: nesting and numbers it cannot hold are refused by their path,
// before anything is written.
TEST(StoreSeedInput, DeepNestingAndOutOfRangeNumbersAreRefusedWithTheirPath) {
  auto dir = MakeTempDir("seed");
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {R"({"Money": 3000000000})", "$.Money: 3000000000 is outside the 32-bit range"},
      {R"({"Money": -2147483649})", "$.Money: -2147483649 is outside the 32-bit range"},
      {R"({"CurrentUser": {"ID": 10003, "Level": 4294967296}})",
       "$.CurrentUser.Level: 4294967296 is outside the 32-bit range"},
      {R"({"CheckPointList": {"checkPointList": [{"Id": 1}, {"Id": 99999999999}]}})",
       "$.CheckPointList.checkPointList[1].Id: 99999999999 is outside the 32-bit range"},
      {R"({"10003": {"AttackSP": 1e300}})", "$.10003.AttackSP: 1e300 is outside the 32-bit range"},
      {R"({"Deep": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
       "$.Deep" +
           [] {
             std::string p;
             // The root object is level 1 and the array at $.Deep level 2, so 31 steps of "[0]"
             // lead to level 33, the first one beyond the limit.
             for (int i = 0; i < 31; ++i) p += "[0]";
             return p;
           }() +
           ": nested deeper than 32 levels"},
  };
  // The 32-bit range runs from -2147483648 to 2147483647, so -2147483649 misses it by one.
  // 4294967296 is 2 to the 32nd, which would turn into 0 if it were simply cut to 32 bits.
  for (const Case& c : cases) {
    auto seed = WriteFile(dir, "seed.json", c.text);
    auto r = RunGame({"--store-seed", seed.string(), "--dump-store"}, dir / "data");
    EXPECT_EQ(r.code, 2) << c.error;
    EXPECT_NE(r.err.find(seed.string() + ": " + c.error), std::string::npos) << r.err;
    // --dump-store would print the stored values to the output, so a refused seed must leave no
    // "Money" there.
    EXPECT_EQ(r.out.find("Money"), std::string::npos) << "nothing was written";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dusk::test
