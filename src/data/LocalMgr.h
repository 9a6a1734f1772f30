// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/StoredRanges.h"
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

  /// Writes the JSON text of `ClassObj` under `key`. A value that could not be read back (a
  /// float that is not finite) is written as its field's default and logged. False when the
  /// store did not take the write (the old record then stays as it was).
  template <class T>
  bool SetStringClass(std::string_view key, const T& ClassObj) {
    std::vector<std::string> notes;
    ClassString = engine::ToJsonText(ClassObj, notes);
    if (!notes.empty()) LogNotes(key, notes, true);
    return engine::Prefs::SetString(key, ClassString);
  }

  /// A new T built from the text under `key`; nothing when the key is absent. Text that is not
  /// valid JSON for T is logged with its key and read as absent (the text itself stays stored).
  /// A float member without a readable number keeps its default (logged); the rest is read.
  /// A member outside what the game itself writes is corrected (StoredRanges.h) with a warning,
  /// and the corrected record saved back.
  template <class T>
  std::optional<T> GetStringClass(std::string_view key) {
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    auto result = engine::FromJsonText<T>(engine::Prefs::GetString(key));
    if (!result) LogUnreadable(key, result.error);
    if (!result.warnings.empty()) LogNotes(key, result.warnings, false);
    // Members outside what the game writes are put right here, the one place records are read,
    // and the store gets the corrected record at once.
    if constexpr (requires(RecordCheck & c, T & v) { CheckStored(c, v); }) {
      if (result.value) {
        RecordCheck check(key);
        CheckStored(check, *result.value);
        if (check.changed() && RecordCheck::StoreTakesRepairs()) SetStringClass(key, *result.value);
      }
    }
    return std::move(result.value);
  }

  /// The integer under `key` (`def` when absent), read within `lowest`..`highest` like a record
  /// member: a stored value outside is clamped, logged and saved back.
  static int GetCheckedInt(std::string_view key, int def, int lowest, int highest);

  /// The balance under "Money", 0 when absent; a stored balance outside 0 to MaxMoney is read
  /// within it (with a warning).
  int GetGameMoney();
  /// Adds `num` (may be negative) to the balance, kept within 0 to MaxMoney; the first amount
  /// on a new device is kept within the same range. False when the store did not take it.
  bool SetGameMoney(int num);

  /// The ad-free flag under "AD" (1 or 0, another number read as 1 or 0 with a warning); writes 0
  /// first when the key is absent.
  int GetAdPlayCtrl();
  /// Grants the ad-free reward: "AD" = 1, and UserMgr::HasAd follows what the store holds.
  /// False when the store did not take it.
  bool SetAdPlayCtrl();

 private:
  LocalMgr() = default;
  static void LogUnreadable(std::string_view key, const std::string& error);
  static void LogNotes(std::string_view key, const std::vector<std::string>& notes, bool writing);
};

}  // namespace game
