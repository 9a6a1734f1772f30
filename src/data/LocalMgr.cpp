// SPDX-License-Identifier: MIT
#include "data/LocalMgr.h"

#include <algorithm>
#include <cstdint>

#include "data/UserMgr.h"
#include "platform/core/Engine.h"

namespace game {

static engine::StaticReset resetLocalMgr{[] { LocalMgr::GetInstance().ClassString.clear(); }};

LocalMgr& LocalMgr::GetInstance() {
  static LocalMgr instance;
  return instance;
}

void LocalMgr::LogUnreadable(std::string_view key, const std::string& error) {
  engine::Log::Error("存档 \"" + std::string(key) + "\" 的内容无法读取，按不存在处理：" + error);
}

int LocalMgr::GetGameMoney() { return engine::Prefs::GetInt(MoneyKey, 0); }

void LocalMgr::SetGameMoney(int num) {
  if (!engine::Prefs::HasKey(MoneyKey)) {
    // The first amount is stored as it is, but a spending call must not leave a debt.
    engine::Prefs::SetInt(MoneyKey, std::max(num, 0));
    return;
  }
  std::int64_t balance = std::int64_t{engine::Prefs::GetInt(MoneyKey, 0)} + num;
  engine::Prefs::SetInt(MoneyKey, static_cast<int>(std::clamp<std::int64_t>(balance, 0, MaxMoney)));
}

int LocalMgr::GetAdPlayCtrl() {
  if (!engine::Prefs::HasKey(HasAdKey)) {
    engine::Prefs::SetInt(HasAdKey, 0);
    return 0;
  }
  return engine::Prefs::GetInt(HasAdKey, 0);
}

void LocalMgr::SetAdPlayCtrl() {
  engine::Prefs::SetInt(HasAdKey, 1);
  UserMgr::HasAd = GetAdPlayCtrl();
}

}  // namespace game
