// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A local calendar date and time with whole seconds (no time zone attached).
/// Ordered and comparable; arithmetic goes through seconds since 0001-01-01 00:00:00.
struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  /// The earliest representable value, 0001-01-01 00:00:00.
  static DateTime MinValue() { return DateTime{}; }
  /// The latest representable value, 9999-12-31 23:59:59 (the last one ToIso can write).
  static DateTime MaxValue() { return DateTime{9999, 12, 31, 23, 59, 59}; }

  /// Seconds since 0001-01-01 00:00:00 in the proleptic Gregorian calendar.
  std::int64_t TotalSeconds() const;
  /// Kept within MinValue()..MaxValue(), so every date made by arithmetic can be written and read
  /// back.
  static DateTime FromTotalSeconds(std::int64_t seconds);

  DateTime AddSeconds(std::int64_t seconds) const {
    return FromTotalSeconds(TotalSeconds() + seconds);
  }
  DateTime AddDays(int days) const { return AddSeconds(std::int64_t{days} * 86400); }
  /// The same date at 00:00:00.
  DateTime Date() const { return DateTime{year, month, day, 0, 0, 0}; }

  /// "YYYY-MM-DDTHH:MM:SS".
  std::string ToIso() const;
  /// Accepts "YYYY-MM-DDTHH:MM:SS" or "YYYY-MM-DD HH:MM:SS"; nothing when malformed or out of
  /// range.
  static std::optional<DateTime> ParseIso(std::string_view text);

  bool IsValid() const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
  friend auto operator<=>(const DateTime& a, const DateTime& b) {
    return a.TotalSeconds() <=> b.TotalSeconds();
  }
};

}  // namespace engine
