// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/json/Json.h"
#include "platform/store/Prefs.h"

namespace game {

/// The game's wrapper of the key-value store for records, the money balance and the ad-free
/// flag. Every call reads or writes the store at once; nothing is cached.
class LocalMgr {
 public:
  /// The one instance, created on first use.
  static LocalMgr& GetInstance();

  /// The JSON text most recently written by SetStringClass, kept for inspection only.
  std::string ClassString;
  const std::string MoneyKey = "Money";
  const std::string HasAdKey = "AD";

  /// Highest money balance kept.
  static constexpr int MaxMoney = 9999999;

  /// Writes the JSON text of `ClassObj` under `key`.
  template <class T>
  void SetStringClass(std::string_view key, const T& ClassObj) {
    ClassString = engine::ToJsonText(ClassObj);
    engine::Prefs::SetString(key, ClassString);
  }

  /// A new T built from the text under `key`; nothing when the key is absent. Text that is not
  /// valid JSON for T is logged with its key and read as absent (the text itself stays stored).
  template <class T>
  std::optional<T> GetStringClass(std::string_view key) {
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    auto result = engine::FromJsonText<T>(engine::Prefs::GetString(key));
    if (!result) LogUnreadable(key, result.error);
    return std::move(result.value);
  }

  /// The balance under "Money", 0 when absent.
  int GetGameMoney();
  /// Adds `num` (may be negative) to the balance, kept within 0 to MaxMoney. When no balance
  /// is stored yet, `num` itself is stored (a negative amount stores 0).
  void SetGameMoney(int num);

  /// The ad-free flag under "AD" (1 or 0); writes 0 first when the key is absent.
  int GetAdPlayCtrl();
  /// Grants the ad-free reward: "AD" = 1, and UserMgr::HasAd follows.
  void SetAdPlayCtrl();

 private:
  LocalMgr() = default;
  static void LogUnreadable(std::string_view key, const std::string& error);
};

}  // namespace game
