// SPDX-License-Identifier: MIT
#include "data/LocalMgr.h"

#include <algorithm>
#include <cstdint>

#include "data/UserMgr.h"
#include "platform/core/Engine.h"

namespace game {

// Keeps the money balance and the ad-free flag in engine::Prefs. Both getters read through
// GetCheckedInt, which clamps a stored number to its bounds, and the setters write at once and
// return the store's answer. The reset registered here empties ClassString, the one member that
// changes.
static engine::StaticReset resetLocalMgr{[] { LocalMgr::GetInstance().ClassString.clear(); }};

LocalMgr& LocalMgr::GetInstance() {
  static LocalMgr instance;
  return instance;
}

void LocalMgr::LogUnreadable(std::string_view key, const std::string& error) {
  engine::Log::Error("存档 \"" + std::string(key) + "\" 的内容无法读取，按不存在处理：" + error);
}

void LocalMgr::LogNotes(std::string_view key, const std::vector<std::string>& notes, bool writing) {
  for (const std::string& note : notes)
    engine::Log::Warning("存档 \"" + std::string(key) + "\" " +
                         (writing ? "写入时数值无法保存，按默认值写入："
                                  : "中的数值无法读取，按默认值处理，其余照常读取：") +
                         note);
}

int LocalMgr::GetCheckedInt(std::string_view key, int def, int lowest, int highest) {
  if (!engine::Prefs::HasKey(key)) return def;
  int value = engine::Prefs::GetInt(key, def);
  RecordCheck check(key);
  check.Within("", value, lowest, highest);
  // The caller gets the clamped value even when the repair is not written back.
  if (check.changed() && RecordCheck::StoreTakesRepairs()) engine::Prefs::SetInt(key, value);
  return value;
}

int LocalMgr::GetGameMoney() { return GetCheckedInt(MoneyKey, 0, 0, MaxMoney); }

bool LocalMgr::SetGameMoney(int num) {
  // With no balance yet (a new device) the first amount is the balance, kept within the same
  // bounds: a spending call leaves no debt and a huge gift no balance beyond the cap.
  std::int64_t balance =
      engine::Prefs::HasKey(MoneyKey) ? std::int64_t{GetGameMoney()} + num : std::int64_t{num};
  // The 64-bit sum cannot overflow before the clamp: 9999990 plus 20 becomes 9999999, and 50 minus
  // 80 becomes 0. Overspending is therefore not refused, and callers must compare price and
  // balance first.
  return engine::Prefs::SetInt(MoneyKey,
                               static_cast<int>(std::clamp<std::int64_t>(balance, 0, MaxMoney)));
}

int LocalMgr::GetAdPlayCtrl() {
  if (!engine::Prefs::HasKey(HasAdKey)) {
    engine::Prefs::SetInt(HasAdKey, 0);
    return 0;
  }
  return GetCheckedInt(HasAdKey, 0, 0, 1);
}

bool LocalMgr::SetAdPlayCtrl() {
  bool saved = engine::Prefs::SetInt(HasAdKey, 1);
  // Read back rather than set to 1, so a refused write does not show as granted.
  UserMgr::HasAd = GetAdPlayCtrl();
  return saved;
}

}  // namespace game
