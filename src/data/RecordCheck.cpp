// SPDX-License-Identifier: MIT
#include "data/RecordCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace game {
namespace {

// Lines told while the store takes no writes: its faults stay, and panels read the records
// again and again.
std::set<std::string> told;

// Six significant digits at most, so a value just past a limit can print the same as the limit:
// 1.0000001 prints as 1.
std::string FloatText(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
  return buf;
}

}  // namespace

// Without this, a second engine in the same process would stay silent about faults the first one
// had already logged.
static engine::StaticReset resetRecordCheck{[] { told.clear(); }};

bool RecordCheck::StoreTakesRepairs() { return !engine::Prefs::OpenProblem(); }

void RecordCheck::Within(std::string_view member, int& value, int lowest, int highest) {
  if (value >= lowest && value <= highest) return;
  // The nearer bound wins: with 0 to 8, 12 becomes 8 and -3 becomes 0. std::clamp needs `lowest`
  // <= `highest`, which callers must ensure.
  const int fixed = std::clamp(value, lowest, highest);
  Warn(member, "为 " + std::to_string(value) + "，不在游戏能写入的 " + std::to_string(lowest) +
                   " 到 " + std::to_string(highest) + " 之间，按 " + std::to_string(fixed) +
                   " 处理");
  value = fixed;
}

// NaN has no nearer bound, so the caller names the replacement, which is stored without a range
// check of its own.
void RecordCheck::Within(std::string_view member, float& value, float lowest, float highest,
                         float replacement) {
  if (std::isfinite(value) && value >= lowest && value <= highest) return;
  Warn(member, "为 " + FloatText(value) + "，不在游戏能写入的 " + FloatText(lowest) + " 到 " +
                   FloatText(highest) + " 之间，按 " + FloatText(replacement) + " 处理");
  value = replacement;
}

void RecordCheck::Equal(std::string_view member, int& value, int replacement,
                        std::string_view why) {
  if (value == replacement) return;
  Warn(member, "为 " + std::to_string(value) + "，" + std::string(why) + "，按 " +
                   std::to_string(replacement) + " 处理");
  value = replacement;
}

void RecordCheck::Corrected(std::string_view member, const std::string& what) {
  Warn(member, what);
}

void RecordCheck::Warn(std::string_view member, const std::string& what) {
  // Set before the log decision, so a line held back below still counts as a correction.
  changed_ = true;
  std::string line = "存档 \"" + key_ + "\" " +
                     (member.empty() ? std::string() : "的 " + std::string(member) + " ") + what;
  // While repairs can be saved, `told` is not touched and the line is logged every time. Otherwise
  // insert succeeds only for new text; a different bad value makes a new line.
  if (StoreTakesRepairs() || told.insert(line).second) engine::Log::Warning(line);
}

}  // namespace game
