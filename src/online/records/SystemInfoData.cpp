// SPDX-License-Identifier: MIT
#include "online/records/SystemInfoData.h"

namespace game {
namespace {

nlohmann::ordered_json Nullable(const std::optional<std::string>& s) {
  return s ? nlohmann::ordered_json(*s) : nlohmann::ordered_json(nullptr);
}

std::string Mask(const std::string& s) { return s.empty() ? s : "***"; }

}  // namespace

nlohmann::ordered_json SystemInfoData::ToJson() const {
  nlohmann::ordered_json j;
  j["sign"] = sign;
  j["time"] = time;
  j["deviceId"] = deviceId;
  j["imei"] = Nullable(imei);
  j["osType"] = osType;
  j["osVersion"] = osVersion;
  j["language"] = language;
  j["androidId"] = androidId;
  j["screenWidth"] = screenWidth;
  j["screenHeight"] = screenHeight;
  j["deviceModel"] = deviceModel;
  j["deviceBrand"] = deviceBrand;
  j["ip"] = Nullable(ip);
  j["connectionType"] = connectionType;
  j["operatorType"] = operatorType;
  j["mac"] = mac;
  return j;
}

nlohmann::ordered_json SystemInfoData::ToLogJson() const {
  SystemInfoData masked = *this;
  masked.sign = Mask(sign);
  masked.deviceId = Mask(deviceId);
  if (imei) masked.imei = Mask(*imei);
  masked.androidId = Mask(androidId);
  masked.mac = Mask(mac);
  return masked.ToJson();
}

}  // namespace game
