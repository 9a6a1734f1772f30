// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "online/records/SystemInfoData.h"

namespace game {

/// Gathers the device report from the platform's device queries.
class GetSystemInfoData {
 public:
  static SystemInfoData infoData;           ///< the record last built
  static std::string modelFirst;            ///< the device model text's first word (the maker)
  static std::string modelSecond;           ///< its second word (the model)
  static std::optional<std::string> imei0;  ///< the IMEI last obtained

  static inline const std::string PhoneStatePermission = "android.permission.READ_PHONE_STATE";

  /// Builds a new record (sign and time from one fresh stamp) and keeps it in `infoData`.
  static SystemInfoData Init();

  /// The English name of a system-language value 0 to 42; empty for any other value.
  static std::string LanguageName(int value);
  /// The first three space-separated words of `os`, joined by single spaces.
  static std::string OsVersion(const std::string& os);
  /// The word at `index` of `text` split at spaces; empty when there is none.
  static std::string Word(const std::string& text, std::size_t index);
  /// The first non-empty hardware address, or the one of "en0"; empty with no interfaces.
  static std::string MacOf(const std::vector<std::pair<std::string, std::string>>& interfaces);
};

}  // namespace game
