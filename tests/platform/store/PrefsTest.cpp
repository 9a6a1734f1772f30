// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/store/FileAccess.h"
#include "platform/store/Prefs.h"
#include "platform/store/TempDir.h"

namespace {

using engine::Log;
using engine::Prefs;

// Exercises the static key-value preferences through real files in a temporary directory. Prefs
// and the log outlive a test, so both are reset before it and Prefs is closed again after it,
// before the directory member is destroyed. The tests follow values through open, close and
// reopen, then cover writes with no file open, a file that is not a store, and a file that stops
// accepting writes.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    Prefs::Close();
  }
  void TearDown() override { Prefs::Close(); }

  // Counts lines that start with the error tag; rfind from position 0 can match only at the front,
  // so a message that merely mentions the tag is not counted.
  int ErrorCount() {
    const auto& lines = Log::Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.rfind("[error]", 0) == 0;
    }));
  }

  store_test::TempDir dir;
};

TEST_F(PrefsTest, OpenWriteCloseReopen) {
  std::string error;
  ASSERT_TRUE(Prefs::Open(dir / "prefs.db", error)) << error;
  ASSERT_NE(Prefs::Store(), nullptr);
  Prefs::SetInt("Money", 30);
  Prefs::SetFloat("AudioBackGroundVolume", 0.75f);
  Prefs::SetString("SystemData", "{\"version\":\"1.0\"}");
  Prefs::Close();
  EXPECT_EQ(Prefs::Store(), nullptr);

  ASSERT_TRUE(Prefs::Open(dir / "prefs.db", error)) << error;
  EXPECT_EQ(Prefs::GetInt("Money"), 30);
  EXPECT_EQ(Prefs::GetFloat("AudioBackGroundVolume"), 0.75f);
  EXPECT_EQ(Prefs::GetString("SystemData"), "{\"version\":\"1.0\"}");
  EXPECT_EQ(Prefs::All().size(), 3u);
  Prefs::DeleteKey("Money");
  EXPECT_FALSE(Prefs::HasKey("Money"));
  Prefs::DeleteAll();
  EXPECT_TRUE(Prefs::All().empty());
  EXPECT_EQ(ErrorCount(), 0);
}

// The single error is counted after a lookup, a write and a read, so the three together may log
// only once.
TEST_F(PrefsTest, UnopenedPrefsKeepsWritesInMemoryAndLogsOnce) {
  EXPECT_EQ(Prefs::Store(), nullptr);
  EXPECT_FALSE(Prefs::HasKey("Money"));
  Prefs::SetInt("Money", 5);
  EXPECT_EQ(Prefs::GetInt("Money"), 5);
  EXPECT_EQ(ErrorCount(), 1);
  EXPECT_EQ(Prefs::Store(), nullptr);

  // Nothing of it reaches the file opened later.
  std::string error;
  ASSERT_TRUE(Prefs::Open(dir / "prefs.db", error)) << error;
  EXPECT_FALSE(Prefs::HasKey("Money"));
}

TEST_F(PrefsTest, FailedOpenLeavesPrefsClosed) {
  std::string error;
  // A good store is opened first, so the null Store() below shows that a failed open also lets go
  // of the earlier one.
  ASSERT_TRUE(Prefs::Open(dir / "good.db", error)) << error;
  {
    std::ofstream bad(dir / "bad.db", std::ios::binary);
    bad << std::string(2048, '\x7f');
  }
  EXPECT_FALSE(Prefs::Open(dir / "bad.db", error));
  EXPECT_NE(error.find("bad.db"), std::string::npos);
  EXPECT_EQ(Prefs::Store(), nullptr);
}

// A file made immutable while the game runs still takes saves into its log; closing says the
// saves could not be copied into the file, and the next start reads them all the same.
TEST_F(PrefsTest, AFileThatStopsTakingWritesWhileOpenIsNamedAtCloseAndLosesNothing) {
  std::string error;
  ASSERT_TRUE(Prefs::Open(dir / "prefs.db", error)) << error;
  Prefs::SetInt("Money", 30);
  {
    store_test::ImmutableFile immutable(dir / "prefs.db");
    if (!immutable.set()) GTEST_SKIP() << "the immutable flag cannot be set here";
    EXPECT_TRUE(Prefs::SetInt("Money", 40));
    // Cleared here so that the warning found below can only come from the close.
    Log::Clear();
    Prefs::Close();
    const auto& lines = Log::Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.rfind("[warning]", 0) == 0 && l.find("prefs.db-wal") != std::string::npos;
    })) << "no warning at close";
  }
  ASSERT_TRUE(Prefs::Open(dir / "prefs.db", error)) << error;
  EXPECT_EQ(Prefs::GetInt("Money"), 40);
}

}  // namespace
