// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

/// The device report ("user"). `imei` and `ip` may be null, so the record writes its own JSON.
struct SystemInfoData {
  std::string sign;
  long long time = 0;
  std::string deviceId;
  std::optional<std::string> imei;
  int osType = 1;
  std::string osVersion;
  std::string language;
  std::string androidId;
  int screenWidth = 0;
  int screenHeight = 0;
  std::string deviceModel;
  std::string deviceBrand;
  std::optional<std::string> ip;  ///< never filled
  int connectionType = 0;         ///< 2 local network, 1 mobile data, 0 none
  int operatorType = 1;
  std::string mac;

  /// The members in field order, with null for an absent `imei` or `ip`.
  nlohmann::ordered_json ToJson() const;
  /// The same with the fields that identify the person or the device masked, for the log.
  nlohmann::ordered_json ToLogJson() const;
};

}  // namespace game
