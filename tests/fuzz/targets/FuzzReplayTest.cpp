// SPDX-License-Identifier: MIT
// Replays every kept fuzz input (the seeds in tests/fuzz/corpus/NAME and the inputs that once
// broke a reader, tests/fuzz/regressions/NAME) through the fuzz targets' bodies, so the suite
// (and its sanitizer build) keeps every fault fixed. The server replies also go through the
// launch panel's own readers of the notice and gift-code replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets/FuzzTargets.h"
#include "game/front/FrontFixture.h"
#include "online/LoginPanel.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace dusk::test {
namespace {

namespace fs = std::filesystem;

struct FuzzReplayInput {
  std::string name;  // "corpus/tables/HeroData.csv"
  std::string bytes;
};

// The kept inputs of one fuzz target, in name order.
std::vector<FuzzReplayInput> FuzzReplayInputs(const std::string& target) {
  const fs::path root = fs::path(DUSK_ASSET_DIR).parent_path() / "tests" / "fuzz";
  std::vector<FuzzReplayInput> inputs;
  for (const char* kind : {"corpus", "regressions"}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root / kind / target, ec)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      inputs.push_back({std::string(kind) + "/" + target + "/" + entry.path().filename().string(),
                        {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
    }
  }
  std::sort(inputs.begin(), inputs.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  return inputs;
}

void ReplayThrough(const std::string& target, void (*body)(const std::uint8_t*, std::size_t)) {
  auto inputs = FuzzReplayInputs(target);
  ASSERT_FALSE(inputs.empty()) << "no kept inputs for " << target;
  for (const FuzzReplayInput& input : inputs) {
    SCOPED_TRACE(input.name);
    // A fault aborts the run: the name printed last is the input that caused it.
    std::fprintf(stderr, "replaying %s\n", input.name.c_str());
    body(reinterpret_cast<const std::uint8_t*>(input.bytes.data()), input.bytes.size());
  }
  engine::Log::Clear();
}

class FuzzReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Prefs::Close();  // the record target uses the store's in-memory stand-in
  }
  void TearDown() override { engine::Prefs::Close(); }
};

TEST_F(FuzzReplay, Tables) { ReplayThrough("tables", fuzz::FuzzTables); }
TEST_F(FuzzReplay, Records) { ReplayThrough("records", fuzz::FuzzRecords); }
TEST_F(FuzzReplay, Script) { ReplayThrough("script", fuzz::FuzzScript); }
TEST_F(FuzzReplay, Replies) { ReplayThrough("replies", fuzz::FuzzReplies); }
TEST_F(FuzzReplay, HttpRequests) { ReplayThrough("http", fuzz::FuzzHttpRequests); }

class FuzzReplayLaunchPanel : public FrontTest {};

TEST_F(FuzzReplayLaunchPanel, NoticeAndGiftCodeReplies) {
  auto inputs = FuzzReplayInputs("replies");
  ASSERT_FALSE(inputs.empty());
  auto* panel = Top<game::LoginPanel>();
  ASSERT_TRUE(panel);
  for (const FuzzReplayInput& input : inputs) {
    SCOPED_TRACE(input.name);
    std::fprintf(stderr, "replaying %s through the launch panel\n", input.name.c_str());
    panel->OnNoticeReply(true, input.bytes);
    panel->OnGiftCodeReply(true, input.bytes);
    StepSeconds(3);  // the gift display shows what was credited
    // A refused code leaves a message box over the panel.
    while (stack().Count() > 0 && stack().Top() != panel) stack().Pop();
    ASSERT_EQ(Top<game::LoginPanel>(), panel);
  }
}

}  // namespace
}  // namespace dusk::test
