// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "game/data_profile/ProfileFixture.h"

namespace {

using engine::Clock;
using engine::DateTime;
using engine::Log;
using engine::Prefs;
using game::DailyRefresh;
using game::LocalMgr;
using game::UserMgr;

// Covers the daily allowance of ten-draws, a count and a due time kept as one record under
// "NewDay". The tests fix the clock, may put a record straight into the store, then run Start,
// which drops the profile in memory and runs the day check. After that they compare
// UserMgr::dailyRefresh with what Stored reads back, since the two have to agree. The clock must
// be set before Start, because the day check measures the due time against it.
class DailyRefreshTest : public profile_test::ProfileTest {
 protected:
  /// A new start of the game: the profile in memory is gone, the store stays.
  void Start() {
    // The reset comes first so that the day check works from the store and not from what the
    // previous start left in memory.
    UserMgr::ResetProfile();
    UserMgr::CheckDay();
  }
  std::optional<DailyRefresh> Stored() {
    return LocalMgr::GetInstance().GetStringClass<DailyRefresh>("NewDay");
  }
  // Writes to the store alone, so UserMgr::dailyRefresh shows the record only after the next
  // Start.
  void Store(int tenNum, DateTime due) {
    LocalMgr::GetInstance().SetStringClass("NewDay", DailyRefresh{tenNum, due});
  }
};

TEST_F(DailyRefreshTest, FirstStartGivesTwoDrawsDueAtMidnight) {
  Clock::UseFake({2024, 5, 1, 10, 30, 15});
  EXPECT_FALSE(Prefs::HasKey("NewDay"));
  Start();
  // The due time is the next calendar midnight and not 24 hours on: 10:30:15 on 1 May gives
  // 00:00:00 on 2 May.
  const DailyRefresh expected{2, {2024, 5, 2, 0, 0, 0}};
  EXPECT_EQ(UserMgr::dailyRefresh, expected);
  EXPECT_EQ(Stored(), expected);
  // Pins the field names, their order and the time format, because records already saved are read
  // back by them.
  EXPECT_EQ(Prefs::GetString("NewDay"), R"({"TenNum":2,"SaveTime":"2024-05-02T00:00:00"})");
}

TEST_F(DailyRefreshTest, GetNewDayDataMakesARecordDueNow) {
  Clock::UseFake({2024, 5, 1, 10, 30, 15});
  const DailyRefresh made = UserMgr::GetNewDayData();
  EXPECT_EQ(made, (DailyRefresh{2, {2024, 5, 1, 10, 30, 15}}));
  EXPECT_EQ(Stored(), made);
  // An hour later a newly made record would carry 11:30:15, so equality shows that the stored one
  // came back.
  Clock::Advance(3600);
  EXPECT_EQ(UserMgr::GetNewDayData(), made);  // read back, not made again
}

TEST_F(DailyRefreshTest, SecondStartOnTheSameDayChangesNothing) {
  Clock::UseFake({2024, 5, 1, 8, 0, 0});
  Start();
  // One draw is spent so that a wrong refill would show as 2 instead of 1.
  UserMgr::SetTenNum();
  const std::string saved = Prefs::GetString("NewDay");
  Clock::Advance(15 * 3600 + 59 * 60 + 59);  // 23:59:59
  Start();
  EXPECT_EQ(UserMgr::dailyRefresh->TenNum, 1);
  EXPECT_EQ(Prefs::GetString("NewDay"), saved);
}

TEST_F(DailyRefreshTest, NewDayTopsUpToTwoAndKeepsBonusDraws) {
  struct Case {
    int before;
    int after;
  };
  // The refill is a floor and not an addition: 0 and 1 rise to 2, 2 stays at 2, and 5 is kept
  // instead of being cut down.
  for (const Case c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{5, 5}}) {
    Clock::UseFake({2024, 5, 1, 9, 0, 0});
    Store(c.before, {2024, 5, 1, 0, 0, 0});
    Start();
    EXPECT_EQ(UserMgr::dailyRefresh, (DailyRefresh{c.after, {2024, 5, 2, 0, 0, 0}})) << c.before;
    EXPECT_EQ(Stored(), UserMgr::dailyRefresh) << c.before;
  }
}

TEST_F(DailyRefreshTest, DueTimeAfterManyDaysAwayIsTheComingMidnight) {
  Clock::UseFake({2024, 12, 31, 23, 59, 59});
  // Ten months overdue still gives 2 draws, not 2 for each missed day, and the new due time is
  // counted from the clock, here across the year's end.
  Store(0, {2024, 3, 2, 0, 0, 0});
  Start();
  EXPECT_EQ(UserMgr::dailyRefresh, (DailyRefresh{2, {2025, 1, 1, 0, 0, 0}}));
}

TEST_F(DailyRefreshTest, StrokeOfMidnightCountsAsANewDay) {
  Clock::UseFake({2024, 5, 2, 0, 0, 0});
  // Clock and due time are equal, so the check must treat "due now" as due and move on to 3 May.
  Store(0, {2024, 5, 2, 0, 0, 0});
  Start();
  EXPECT_EQ(UserMgr::dailyRefresh, (DailyRefresh{2, {2024, 5, 3, 0, 0, 0}}));
}

TEST_F(DailyRefreshTest, MidnightWhileRunningCountsAtTheNextStart) {
  Clock::UseFake({2024, 5, 1, 23, 59, 50});
  Start();
  UserMgr::SetTenNum();
  UserMgr::SetTenNum();
  Clock::Advance(20);  // 00:00:10 of the next day
  Log::Clear();
  // The date has changed, but using a draw does not run the day check, so the count is still 0 and
  // the call is refused until the next Start.
  UserMgr::SetTenNum();
  EXPECT_TRUE(Log::Contains("没有次数了"));
  EXPECT_EQ(UserMgr::dailyRefresh->TenNum, 0);

  Start();
  EXPECT_EQ(UserMgr::dailyRefresh, (DailyRefresh{2, {2024, 5, 3, 0, 0, 0}}));
}

TEST_F(DailyRefreshTest, UsingATenDrawSavesAndReadsBack) {
  Clock::UseFake({2024, 5, 1, 8, 0, 0});
  Start();
  UserMgr::SetTenNum();
  EXPECT_EQ(UserMgr::dailyRefresh->TenNum, 1);
  EXPECT_EQ(Stored()->TenNum, 1);
  EXPECT_EQ(Stored(), UserMgr::dailyRefresh);
}

TEST_F(DailyRefreshTest, NoDrawLeftChangesNothing) {
  Clock::UseFake({2024, 5, 1, 8, 0, 0});
  // The due time is still ahead, so Start leaves the 0 as it is.
  Store(0, {2024, 5, 2, 0, 0, 0});
  Start();
  const std::string saved = Prefs::GetString("NewDay");
  Log::Clear();
  UserMgr::SetTenNum();
  EXPECT_TRUE(Log::Contains("没有次数了"));
  EXPECT_EQ(UserMgr::dailyRefresh->TenNum, 0);
  EXPECT_EQ(Prefs::GetString("NewDay"), saved);
}

TEST_F(DailyRefreshTest, NoRecordInMemoryIsLogged) {
  // The fixture emptied the profile and Start has not run, so there is no record to count down,
  // and the call must not create one.
  UserMgr::SetTenNum();
  EXPECT_TRUE(Log::Contains("对象不存在"));
  EXPECT_FALSE(Prefs::HasKey("NewDay"));
}

TEST_F(DailyRefreshTest, UnreadableRecordIsReplacedOnlyWhenWrittenAgain) {
  Clock::UseFake({2024, 5, 1, 8, 0, 0});
  // A text where TenNum needs a number makes the whole record unreadable.
  Prefs::SetString("NewDay", R"({"TenNum":"many"})");
  EXPECT_FALSE(Stored());
  EXPECT_EQ(Prefs::GetString("NewDay"), R"({"TenNum":"many"})");
  EXPECT_TRUE(Log::Contains("\"NewDay\""));

  Start();  // the day check writes the key again
  EXPECT_EQ(UserMgr::dailyRefresh, (DailyRefresh{2, {2024, 5, 2, 0, 0, 0}}));
  EXPECT_EQ(Stored(), UserMgr::dailyRefresh);
}

}  // namespace

namespace {

// Midnight after the last day the calendar holds is no date the store could read back: the due
// time stays at the last second instead, and the draws the player had are kept.
TEST_F(DailyRefreshTest, FarFutureClockWritesADueTimeItCanReadBack) {
  Clock::UseFake({9999, 12, 31, 20, 0, 0});
  // Due at 10:00 with the clock at 20:00, so the check has to write a new due time. The count of 5
  // is above the floor of 2 and stays.
  Store(5, {9999, 12, 31, 10, 0, 0});
  Start();
  auto stored = Stored();
  ASSERT_TRUE(stored) << Prefs::GetString("NewDay");
  EXPECT_EQ(stored->TenNum, 5);
  EXPECT_EQ(stored->SaveTime, DateTime::MaxValue());
  // This start depends on the record just written: a due time that could not be read back would
  // cost the player the 5 draws here.
  Start();
  ASSERT_TRUE(Stored());
  EXPECT_EQ(Stored()->TenNum, 5);
}

// A run with the clock in year 9999 left the top-up due in year 9999. Back at the right time, a
// due time more than a day ahead (the coming midnight is the latest the game sets) is due now;
// a day or less ahead stays as it is.
TEST_F(DailyRefreshTest, ADueTimeMoreThanADayAheadIsDueNow) {
  struct Case {
    DateTime due;
    DailyRefresh after;
  } cases[] = {
      {DateTime::MaxValue(), {2, {2024, 5, 2, 0, 0, 0}}},
      {{2024, 5, 2, 10, 0, 1}, {2, {2024, 5, 2, 0, 0, 0}}},
      {{2024, 5, 2, 10, 0, 0}, {0, {2024, 5, 2, 10, 0, 0}}},
      {{2024, 5, 2, 0, 0, 0}, {0, {2024, 5, 2, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    Clock::UseFake({2024, 5, 1, 10, 0, 0});
    Store(0, c.due);
    Start();
    EXPECT_EQ(UserMgr::dailyRefresh, c.after) << c.due.ToIso();
    EXPECT_EQ(Stored(), c.after) << c.due.ToIso();
  }
}

}  // namespace
