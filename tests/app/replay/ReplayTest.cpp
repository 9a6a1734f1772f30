// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../script/AppRun.h"
#include "app/ReplayFormat.h"
#include "app/ReplayRecorder.h"
#include "platform/core/Resources.h"

namespace dusk::test {
namespace {

namespace fs = std::filesystem;

std::string Unzipped(const fs::path& file) {
  gzFile in = gzopen(file.string().c_str(), "rb");
  std::string text;
  char buf[8192];
  for (int n; in && (n = gzread(in, buf, sizeof buf)) > 0;)
    text.append(buf, static_cast<std::size_t>(n));
  if (in) gzclose(in);
  return text;
}

fs::path Write(const fs::path& dir, const std::string& name, const std::string& text) {
  std::ofstream(dir / name, std::ios::binary) << text;
  return dir / name;
}

std::vector<fs::path> ReplaysIn(const fs::path& dataDir) {
  return ReplayRecorder::Kept(dataDir / "replays");
}

AppRun Play(const fs::path& replay, std::vector<std::string> more = {}) {
  std::vector<std::string> args{"--replay", replay.string()};
  args.insert(args.end(), more.begin(), more.end());
  return RunGame(args, MakeTempDir("replay-play"));
}

// One short level played by the bot, kept for the tests that change its replay.
const fs::path& BotReplay() {
  static const fs::path file = [] {
    const fs::path dir = MakeTempDir("replay-bot");
    RunGame({"--autoplay", "--level", "stage:1", "--seconds", "30", "--seed", "4"}, dir);
    auto kept = ReplaysIn(dir);
    return kept.empty() ? fs::path{} : kept.front();
  }();
  return file;
}

// --- every level played comes back the same ------------------------------------------------

class ReplaySeeds : public ::testing::TestWithParam<int> {};

// The bot's level, recorded and played again headless: every second's hash and the end agree.
// Stage, endless and the tutorial by turns, each bounded to half a minute of game time.
TEST_P(ReplaySeeds, PlaysBackWithTheSameHashes) {
  const int seed = GetParam();
  const char* levels[] = {"stage:1", "endless", "tutorial", "stage:2"};
  const fs::path dir = MakeTempDir("replay-seed");
  auto run = RunGame({"--autoplay", "--level", levels[seed % 4], "--seconds", "30", "--seed",
                      std::to_string(seed)},
                     dir);
  ASSERT_EQ(run.code, 0) << run.err;
  auto kept = ReplaysIn(dir);
  ASSERT_FALSE(kept.empty());
  EXPECT_NE(Unzipped(kept[0]).find("\nh 20 "), std::string::npos) << "a hash every game second";
  for (const auto& file : kept) {  // a short tutorial is won and played again
    auto back = Play(file);
    EXPECT_EQ(back.code, 0) << back.err;
    EXPECT_NE(back.out.find("every second matched"), std::string::npos) << back.out;
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Autoplay, ReplaySeeds, ::testing::Range(1, 21));

// A level after another one in the same run (its physics, clocks and random draws carried
// over) plays back alone just the same, end screen included.
TEST(Replay, TheSecondLevelOfARunPlaysBackAlone) {
  const fs::path dir = MakeTempDir("replay-second");
  auto run = RunGame({"--autoplay-levels", "2", "--level", "stage:1", "--seconds", "400"}, dir);
  ASSERT_EQ(run.code, 0) << run.err;
  auto kept = ReplaysIn(dir);
  ASSERT_EQ(kept.size(), 2u);
  for (const auto& file : kept) {
    auto back = Play(file);
    EXPECT_EQ(back.code, 0) << back.err;
    EXPECT_NE(back.out.find("end victory"), std::string::npos) << back.out;
  }
  fs::remove_all(dir);
}

// A replay made by the release build (tests/app/replay/release-stage1.replay, made with
// scripts/replay-fixture) plays the same here, whichever build this is.
TEST(Replay, AReleaseBuildsReplayPlaysTheSameInThisBuild) {
  const fs::path file =
      engine::Resources::AssetRoot().parent_path() / "tests/app/replay/release-stage1.replay";
  auto back = Play(file);
  EXPECT_EQ(back.code, 0) << back.err
                          << "\n(if the game's rules or content changed on purpose, make the "
                             "file again with scripts/replay-fixture)";
  EXPECT_NE(back.out.find("end victory"), std::string::npos) << back.out;
}

// A level played in a window under Xvfb, its frames as long as they took, plays back headless
// with the same hashes.
TEST(Replay, AWindowsLevelPlaysBackHeadless) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run here";
  const fs::path dir = MakeTempDir("replay-window");
  const fs::path script =
      Write(dir, "walk.play",
            "wait-until GameUI\nwait 3.2\nhold D 0.6\ntap-world 8.8 19.8\n"
            "wait 0.8\npress GameUI/BtnJiHe\nwait 0.3\nrelease\nhold pad-up 0.4\n");
  // The X and D-Bus client libraries keep a few blocks to the end, which LeakSanitizer would
  // count against the window's run.
  const std::string command =
      std::string("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' ") +
      DUSK_GAME_EXE + " --data-dir " + (dir / "data").string() +
      " --seed 7 --level stage:1 --log-level off --script " + script.string() + " > " +
      (dir / "out.txt").string() + " 2>&1";
  const int code = std::system(command.c_str());
  auto kept = ReplaysIn(dir / "data");
  if (code != 0 && kept.empty()) {
    std::ifstream out(dir / "out.txt");
    std::stringstream text;
    text << out.rdbuf();
    GTEST_SKIP() << "the window could not run here: " << text.str();
  }
  ASSERT_EQ(code, 0);
  ASSERT_EQ(kept.size(), 1u);
  const std::string text = Unzipped(kept[0]);
  EXPECT_NE(text.find("\nd "), std::string::npos) << "the tap is in it";
  auto back = Play(kept[0]);
  EXPECT_EQ(back.code, 0) << back.err;
  EXPECT_NE(back.out.find("every second matched"), std::string::npos) << back.out;
  fs::remove_all(dir);
}

// --- what a replay is for ------------------------------------------------------------------

TEST(Replay, UntilStopsThereAndScreenshotPicturesASecond) {
  ASSERT_FALSE(BotReplay().empty());
  const fs::path dir = MakeTempDir("replay-until");
  auto back = Play(BotReplay(), {"--until", "8", "--screenshot", (dir / "s6.png").string() + "@6"});
  EXPECT_EQ(back.code, 0) << back.err;
  EXPECT_NE(back.out.find("stopped after second 8"), std::string::npos) << back.out;
  EXPECT_TRUE(fs::exists(dir / "s6.png"));
  fs::remove_all(dir);
}

// A crash or a kill leaves the file without its end: it plays up to its last whole line.
TEST(Replay, AFileCutShortPlaysToItsLastWholeFrame) {
  ASSERT_FALSE(BotReplay().empty());
  const fs::path dir = MakeTempDir("replay-cut");
  std::ifstream in(BotReplay(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  for (double share : {0.6, 0.9}) {
    const fs::path cut =
        Write(dir, "cut.replay", bytes.substr(0, static_cast<std::size_t>(bytes.size() * share)));
    auto back = Play(cut);
    EXPECT_EQ(back.code, 0) << share << ": " << back.err;
    EXPECT_NE(back.out.find("cut short"), std::string::npos) << back.out;
  }
  const std::string text = Unzipped(BotReplay());
  auto back = Play(Write(dir, "plain.replay", text.substr(0, text.size() * 3 / 4)));
  EXPECT_EQ(back.code, 0) << back.err;
  fs::remove_all(dir);
}

// Playing a replay writes nothing where the player keeps the game: no store, no new replay.
TEST(Replay, PlaybackLeavesThePlayersDataAlone) {
  ASSERT_FALSE(BotReplay().empty());
  const fs::path dir = MakeTempDir("replay-saves");
  std::vector<std::string> args{"--headless", "--data-dir", dir.string(),        "--log-level",
                                "off",        "--replay",   BotReplay().string()};
  std::ostringstream out, err;
  EXPECT_EQ(RunApp(args, out, err), 0) << err.str();
  EXPECT_TRUE(fs::is_empty(dir)) << "the data directory stays as it was";
  fs::remove_all(dir);
}

TEST(Replay, OnlyTheLastTwentyAreKept) {
  const fs::path dir = MakeTempDir("replay-kept");
  fs::create_directories(dir / "replays");
  for (int i = 0; i < 25; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "20200101-000000-%03d-stage1.replay", i);
    Write(dir / "replays", name, "old");
  }
  auto run = RunGame({"--autoplay", "--level", "tutorial", "--seconds", "5"}, dir);
  ASSERT_EQ(run.code, 0) << run.err;
  auto kept = ReplaysIn(dir);
  ASSERT_EQ(kept.size(), 20u);
  EXPECT_EQ(kept.front().filename(), "20200101-000000-006-stage1.replay");
  EXPECT_TRUE(kept.back().filename().string().ends_with("-tutorial0.replay")) << kept.back();
  fs::remove_all(dir);
}

// --- replays that do not match, or are no replays --------------------------------------------

// The text of the bot's replay with its first line that starts with `prefix` replaced.
std::string Changed(const std::string& prefix, const std::string& replacement) {
  std::string text = Unzipped(BotReplay());
  const std::size_t at = text.rfind(prefix, 0) == 0 ? 0 : text.find("\n" + prefix) + 1;
  const std::size_t end = text.find('\n', at);
  return text.replace(at, end - at, replacement);
}

TEST(Replay, ALevelThatPlaysDifferentlyNamesTheFirstSecondAndWhatDiffers) {
  ASSERT_FALSE(BotReplay().empty());
  const fs::path dir = MakeTempDir("replay-differs");
  std::string text = Unzipped(BotReplay());
  const std::size_t at = text.find("\nh 12 ");
  ASSERT_NE(at, std::string::npos);
  std::size_t counters = text.find('\n', at + 1) - 8;  // the last hash: the counters
  text[counters] = text[counters] == '0' ? '1' : '0';
  auto back = Play(Write(dir, "differs.replay", text));
  EXPECT_EQ(back.code, 1);
  EXPECT_NE(back.err.find("second 12 differs: counters (here: hero at ("), std::string::npos)
      << back.err;
  fs::remove_all(dir);
}

struct BadReplay {
  const char* name;
  std::string text;
  const char* says;
};

std::vector<BadReplay> BadReplays() {
  std::string header = Unzipped(BotReplay());
  header = header.substr(0, header.find("\nframes\n"));
  return {
      {"OtherFormat", Changed("dusktown-replay", "dusktown-replay 2"),
       "offset 0 (line 1): replay format 2; this game reads format 1"},
      {"OtherGame", Changed("game ", "game 0.0.9"),
       "offset 18 (line 2): made by Dusktown 0.0.9; this is Dusktown " DUSK_VERSION},
      {"NoReplay", "PK\x03\x04 some archive\n", "not a Dusktown replay"},
      {"TruncatedHeader", header, "the header ends before its \"frames\" line"},
      {"BadHashLine", Changed("h 3 ", "h 3 12ab"),
       "expected \"h SECOND\" and 5 hashes of 8 hex digits, found \"h 3 12ab\""},
      {"UnknownPadButton", Changed("h 2 ", "b Turbo 1"), "no pad button \"Turbo\""},
      {"UnknownKey", Changed("h 2 ", "k Hyper"), "no key \"Hyper\""},
      {"UnknownPointerButton", Changed("h 2 ", "d 10 10 7"), "no pointer button \"7\" (0 to 2)"},
      {"UnknownAxis", Changed("h 2 ", "a Throttle 1"), "no pad axis \"Throttle\""},
      {"BadFrameCount", Changed("h 2 ", "0"), "expected a count of frames, found \"0\""},
  };
}

// Refused with the file, the offset and what is wrong; exit 2, and nothing is played or saved.
TEST(Replay, BadReplaysAreRefusedWithTheFileAndTheOffset) {
  ASSERT_FALSE(BotReplay().empty());
  for (const BadReplay& bad : BadReplays()) {
    SCOPED_TRACE(bad.name);
    const fs::path dir = MakeTempDir("replay-bad");
    const fs::path file = Write(dir, std::string(bad.name) + ".replay", bad.text);
    auto back = RunGame({"--replay", file.string()}, dir / "data");
    EXPECT_EQ(back.code, 2);
    EXPECT_NE(back.err.find("dusktown: " + file.string() + ": "), std::string::npos) << back.err;
    EXPECT_NE(back.err.find(bad.says), std::string::npos) << back.err;
    EXPECT_NE(back.err.find("offset "), std::string::npos) << back.err;
    EXPECT_FALSE(fs::exists(dir / "data")) << "nothing written";
    fs::remove_all(dir);
  }
}

TEST(Replay, ItsFlagsAreCheckedLikeTheOthers) {
  const fs::path dir = MakeTempDir("replay-flags");
  auto until = RunGame({"--until", "5"}, dir);
  EXPECT_EQ(until.code, 2);
  EXPECT_NE(until.err.find("--until goes with --replay"), std::string::npos) << until.err;
  auto level = RunGame({"--replay", "x.replay", "--level", "stage:1"}, dir);
  EXPECT_EQ(level.code, 2);
  EXPECT_NE(level.err.find("--replay plays its own level; it does not go with --level"),
            std::string::npos)
      << level.err;
  auto missing = RunGame({"--replay", (dir / "none.replay").string()}, dir);
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("none.replay: cannot be opened"), std::string::npos) << missing.err;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace dusk::test
