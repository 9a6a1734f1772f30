// SPDX-License-Identifier: MIT
#include "platform/core/DateTime.h"

#include <charconv>
#include <cstdio>

namespace engine {
namespace {

// Days from civil, after Howard Hinnant's algorithm, shifted so 0001-01-01 is day 0.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years start in March here, which puts the leap day last: 2024-02-29 counts as part of year
  // 2023.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // March becomes month 0 and February month 11, so 1 March gives day 0 and 29 February day 365.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;  // days since 1970-01-01
}

// Added to a day count from 1970 it makes 0001-01-01 day 0; times 86400 it equals
// kUnixEpochSeconds in the clock.
constexpr std::int64_t kDaysFromYear1To1970 = 719162;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

bool ReadInt(std::string_view text, std::size_t pos, std::size_t len, int& out) {
  if (pos + len > text.size()) return false;
  const char* b = text.data() + pos;
  auto [p, ec] = std::from_chars(b, b + len, out);
  // The whole field must be digits that were used up: "1x" stops after one character and fails.
  return ec == std::errc() && p == b + len;
}

}  // namespace

std::int64_t DateTime::TotalSeconds() const {
  std::int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
      kDaysFromYear1To1970;
  return days * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromTotalSeconds(std::int64_t total) {
  if (total <= 0) return MinValue();
  if (total >= MaxValue().TotalSeconds()) return MaxValue();
  std::int64_t days = total / 86400;
  std::int64_t rem = total % 86400;
  if (rem < 0) {
    rem += 86400;
    --days;
  }
  // Moves day 0 to 0000-03-01, the start of a 400-year era of 146097 days.
  std::int64_t z = days - kDaysFromYear1To1970 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The divisions take out leap days before dividing by 365. Day 1460 is the leap day ending the
  // era's fourth year: (1460 - 1) / 365 gives 3, where a plain division would give 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March: day 306 gives mp 10, which becomes January, day 1, and the year goes
  // up by one below.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  DateTime out;
  out.year = static_cast<int>(y + (m <= 2));
  out.month = static_cast<int>(m);
  out.day = static_cast<int>(d);
  out.hour = static_cast<int>(rem / 3600);
  out.minute = static_cast<int>(rem / 60 % 60);
  out.second = static_cast<int>(rem % 60);
  return out;
}

std::string DateTime::ToIso() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return buf;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view t) {
  // The length is tested first, so the fixed positions after it exist.
  if (t.size() != 19 || t[4] != '-' || t[7] != '-' || (t[10] != 'T' && t[10] != ' ') ||
      t[13] != ':' || t[16] != ':')
    return std::nullopt;
  DateTime d;
  if (!ReadInt(t, 0, 4, d.year) || !ReadInt(t, 5, 2, d.month) || !ReadInt(t, 8, 2, d.day) ||
      !ReadInt(t, 11, 2, d.hour) || !ReadInt(t, 14, 2, d.minute) || !ReadInt(t, 17, 2, d.second))
    return std::nullopt;
  // Digits alone don't make a date: 2023-02-29 is turned down here.
  if (!d.IsValid()) return std::nullopt;
  return d;
}

bool DateTime::IsValid() const {
  // The month range is tested before DaysInMonth, which indexes its table with the month.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
         second >= 0 && second < 60;
}

}  // namespace engine
