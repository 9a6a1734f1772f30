// SPDX-License-Identifier: MIT
#include "online/records/SystemInfoData.h"

namespace game {
namespace {

// Writes the device report in two forms, one for the server and one for the log. ToLogJson masks a
// copy and passes it to ToJson, so both forms have the same keys in the same order.
nlohmann::ordered_json NullableText(const std::optional<std::string>& s) {
  return s ? nlohmann::ordered_json(*s) : nlohmann::ordered_json(nullptr);
}

// An empty value stays empty, so the log still shows that the field had no content.
std::string MaskedText(const std::string& s) { return s.empty() ? s : "***"; }

}  // namespace

nlohmann::ordered_json SystemInfoData::ToJson() const {
  nlohmann::ordered_json j;
  j["sign"] = sign;
  j["time"] = time;
  j["deviceId"] = deviceId;
  j["imei"] = NullableText(imei);
  j["osType"] = osType;
  j["osVersion"] = osVersion;
  j["language"] = language;
  j["androidId"] = androidId;
  j["screenWidth"] = screenWidth;
  j["screenHeight"] = screenHeight;
  j["deviceModel"] = deviceModel;
  j["deviceBrand"] = deviceBrand;
  j["ip"] = NullableText(ip);
  j["connectionType"] = connectionType;
  j["operatorType"] = operatorType;
  j["mac"] = mac;
  return j;
}

// Masking is by explicit list: a new identifying field added to ToJson appears in the log in full
// until it is masked here too.
nlohmann::ordered_json SystemInfoData::ToLogJson() const {
  SystemInfoData masked = *this;
  masked.sign = MaskedText(sign);
  masked.deviceId = MaskedText(deviceId);
  if (imei) masked.imei = MaskedText(*imei);
  masked.androidId = MaskedText(androidId);
  masked.mac = MaskedText(mac);
  return masked.ToJson();
}

}  // namespace game
