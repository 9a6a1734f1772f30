// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../script/AppRun.h"

namespace dusk::test {
namespace {

// The summary lines of a run, without their wall-clock time (which no seed fixes).
std::vector<std::string> Summaries(const std::string& out) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while ((at = out.find("autoplay: ", at)) != std::string::npos) {
    // If the last line has no newline, end is npos: substr then takes the rest, and the next find
    // from npos ends the loop.
    std::size_t end = out.find('\n', at);
    std::string line = out.substr(at, end - at);
    // Cuts from the last " wall=" on. A line without that field stays whole, because substr
    // accepts npos as a length.
    line = line.substr(0, line.rfind(" wall="));
    lines.push_back(line);
    at = end;
  }
  return lines;
}

double GameSeconds(const std::string& line) {
  // A line without the field counts as 1e9 seconds, which fails the 600-second limit instead of
  // passing as 0. stod stops at the first character that is not part of the number, so later
  // fields do no harm.
  const auto at = line.find("game=");
  return at == std::string::npos ? 1e9 : std::stod(line.substr(at + 5));
}

TEST(AutoPlay, WinsStageOneWithinTenGameMinutesForMostSeeds) {
  int wins = 0;
  std::string all;
  for (int seed = 1; seed <= 10; ++seed) {
    // One directory per seed, so no run starts from what an earlier one saved.
    const auto dir = MakeTempDir(("autoplay-seed" + std::to_string(seed)).c_str());
    auto run = RunGame({"--autoplay-levels", "1", "--level", "stage:1", "--seconds", "600",
                        "--seed", std::to_string(seed)},
                       dir);
    ASSERT_EQ(run.code, 0) << run.err;
    auto lines = Summaries(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    all += lines[0] + "\n";
    if (lines[0].find("result=victory") != std::string::npos && GameSeconds(lines[0]) <= 600)
      ++wins;
    // The space after "stage=1" keeps stage=10 to stage=16 from matching.
    EXPECT_NE(lines[0].find("mode=stage stage=1 "), std::string::npos) << lines[0];
  }
  // Two of the ten seeds may lose or run over time. On failure the message shows all ten
  // summaries.
  EXPECT_GE(wins, 8) << all;
}

TEST(AutoPlay, TheSameSeedGivesTheSameSummary) {
  std::vector<std::string> first;
  for (int pass = 0; pass < 2; ++pass) {
    // The second pass gets its own directory: saved progress from the first would be a difference
    // the seed does not control.
    auto run = RunGame({"--autoplay", "--level", "endless", "--seconds", "150", "--seed", "7"},
                       MakeTempDir(("autoplay-pass" + std::to_string(pass)).c_str()));
    ASSERT_EQ(run.code, 0) << run.err;
    auto lines = Summaries(run.out);
    ASSERT_FALSE(lines.empty()) << run.out;
    EXPECT_NE(lines.back().find("mode=endless"), std::string::npos) << lines.back();
    if (pass == 0)
      first = lines;
    else
      EXPECT_EQ(lines, first);
  }
}

// A fresh data directory: the level end's way back opens the lobby with the new player's tour,
// which must not stay over the next level and freeze the bot under its mask.
TEST(AutoPlay, PlaysTheNextLevelAfterTheLobbysTourCameUp) {
  auto run =
      RunGame({"--autoplay-levels", "2", "--level", "stage:1", "--seconds", "400", "--seed", "1"},
              MakeTempDir("autoplay-tour"));
  ASSERT_EQ(run.code, 0) << run.err;
  auto lines = Summaries(run.out);
  // Needs both summaries, so a bot stuck in the second level cannot pass on the strength of its
  // first victory.
  ASSERT_EQ(lines.size(), 2u) << run.out;
  for (const std::string& line : lines)
    EXPECT_NE(line.find("result=victory"), std::string::npos) << line;
}

TEST(AutoPlay, ItsFlagIsCheckedLikeTheOthers) {
  auto run = RunGame({"--autoplay-levels", "0"}, MakeTempDir("autoplay-flag"));
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("--autoplay-levels wants a whole number from 1, not 0"), std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace dusk::test
