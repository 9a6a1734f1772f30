// SPDX-License-Identifier: MIT
#include "platform/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/core/Engine.h"

namespace engine {
namespace {

// Answers date and time queries from either the system clock or a settable fake one, a single
// state that every query checks first. The fake holds local time and derives UTC by subtracting an
// offset. It moves through explicit advances and, if asked to follow frames, the per-frame call. A
// read hook can alter local dates, but UTC and Unix readings bypass it.
struct FakeClock {
  bool active = false;
  bool followFrames = false;
  double localSeconds = 0;  // seconds since year 1, local
  std::int64_t utcOffset = 0;
};

FakeClock& Fake() {
  static FakeClock fake;
  return fake;
}

constexpr std::int64_t kUnixEpochSeconds = 62135596800;  // 1970-01-01 since 0001-01-01

// Through the seconds, so a clock past the year 9999 still gives a date that can be stored.
DateTime FromTm(const std::tm& tm) {
  // tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes January
  // 2024.
  DateTime d{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  return DateTime::FromTotalSeconds(d.TotalSeconds());
}

std::function<DateTime(DateTime)>& ReadHook() {
  static std::function<DateTime(DateTime)> hook;
  return hook;
}

StaticReset resetReadHook{[] { ReadHook() = nullptr; }};

DateTime LocalNow() {
  auto& f = Fake();
  if (f.active)
    return DateTime::FromTotalSeconds(static_cast<std::int64_t>(std::floor(f.localSeconds)));
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return FromTm(tm);
}

}  // namespace

void Clock::SetLocalReadHook(std::function<DateTime(DateTime)> hook) {
  ReadHook() = std::move(hook);
}

double Clock::UnixSeconds() {
  auto& f = Fake();
  // Keeps the fraction of a second, unlike the date readings. With an offset of 7200, a fake local
  // time of 1970-01-01 02:00 gives 0.
  if (f.active) return f.localSeconds - static_cast<double>(f.utcOffset + kUnixEpochSeconds);
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

DateTime Clock::NowLocal() {
  const DateTime now = LocalNow();
  return ReadHook() ? ReadHook()(now) : now;
}

DateTime Clock::NowUtc() {
  auto& f = Fake();
  if (f.active)
    return DateTime::FromTotalSeconds(static_cast<std::int64_t>(std::floor(f.localSeconds)) -
                                      f.utcOffset);
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  return FromTm(tm);
}

// Leaves the UTC offset alone, so one set beforehand still applies.
void Clock::UseFake(const DateTime& localStart, bool followFrames) {
  auto& f = Fake();
  f.active = true;
  f.followFrames = followFrames;
  f.localSeconds = static_cast<double>(localStart.TotalSeconds());
}

// Replaces the whole state, so the UTC offset returns to 0 too; the read hook stays installed.
void Clock::UseReal() { Fake() = FakeClock{}; }
bool Clock::IsFake() { return Fake().active; }

// A negative value moves the fake clock back; the real clock ignores the call.
void Clock::Advance(double seconds) {
  if (Fake().active) Fake().localSeconds += seconds;
}

void Clock::OnFrame(double unscaledSeconds) {
  if (Fake().active && Fake().followFrames) Fake().localSeconds += unscaledSeconds;
}

void Clock::SetFakeUtcOffset(std::int64_t seconds) { Fake().utcOffset = seconds; }

}  // namespace engine
