// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace game {

/// Puts the members of one value read from the store back within what the game itself writes.
/// Each correction is logged as a warning naming the key and the member; the corrected value is
/// what the caller goes on with and saves back at once, so it is told once. (A store that takes
/// no writes this run keeps the old value: then each line is told once per run.)
class RecordCheck {
 public:
  explicit RecordCheck(std::string_view key) : key_(key) {}

  const std::string& key() const { return key_; }
  /// True when any member was corrected.
  bool changed() const { return changed_; }
  /// False while the store takes no writes this run: corrections are then not saved back.
  static bool StoreTakesRepairs();

  /// Keeps `value` within `lowest`..`highest` (clamped). An empty `member` names the key alone
  /// (a plain number stored under its own key).
  void Within(std::string_view member, int& value, int lowest, int highest);
  /// Outside `lowest`..`highest` (or not finite), `value` becomes `replacement`.
  void Within(std::string_view member, float& value, float lowest, float highest,
              float replacement);
  /// `value` becomes `replacement` when it differs from it; `why` says what it must be.
  void Equal(std::string_view member, int& value, int replacement, std::string_view why);
  /// Any other correction (entries dropped from a list), told in `what`.
  void Corrected(std::string_view member, const std::string& what);

 private:
  void Warn(std::string_view member, const std::string& what);

  std::string key_;
  bool changed_ = false;
};

}  // namespace game
