// SPDX-License-Identifier: MIT
#include "online/GetSystemInfoData.h"

#include <array>

#include "online/NetworkMgr.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/Permission.h"
#include "platform/net/Network.h"
#include "platform/render/Screen.h"

namespace game {

// Builds one device report on request and keeps a copy for later readers. Init asks the platform
// for the model, identifiers, screen, language, network state and interfaces, and passes the raw
// texts through small helpers that pick words, look up a language name or choose a hardware
// address. The results live in static members shared by the whole program, so a second Init
// overwrites the first. The IMEI depends on the phone-state permission, whose answer arrives
// through a callback and goes into the static, not into a record.
SystemInfoData GetSystemInfoData::infoData;
std::string GetSystemInfoData::modelFirst;
std::string GetSystemInfoData::modelSecond;
std::optional<std::string> GetSystemInfoData::imei0;

namespace {

// The four statics keep their values between calls to Init, so another static added to the class
// needs a line here too, or its old value survives a reset.
engine::StaticReset resetSystemInfo{[] {
  GetSystemInfoData::infoData = {};
  GetSystemInfoData::modelFirst.clear();
  GetSystemInfoData::modelSecond.clear();
  GetSystemInfoData::imei0.reset();
}};

// The position in this list is the language value itself, so the order must not change: 0 gives
// Afrikaans, 10 English and 42 Unknown.
constexpr std::array<const char*, 43> kLanguages = {"Afrikaans",
                                                    "Arabic",
                                                    "Basque",
                                                    "Belarusian",
                                                    "Bulgarian",
                                                    "Catalan",
                                                    "Chinese",
                                                    "Czech",
                                                    "Danish",
                                                    "Dutch",
                                                    "English",
                                                    "Estonian",
                                                    "Faroese",
                                                    "Finnish",
                                                    "French",
                                                    "German",
                                                    "Greek",
                                                    "Hebrew",
                                                    "Hungarian",
                                                    "Icelandic",
                                                    "Indonesian",
                                                    "Italian",
                                                    "Japanese",
                                                    "Korean",
                                                    "Latvian",
                                                    "Lithuanian",
                                                    "Norwegian",
                                                    "Polish",
                                                    "Portuguese",
                                                    "Romanian",
                                                    "Russian",
                                                    "SerboCroatian",
                                                    "Slovak",
                                                    "Slovenian",
                                                    "Spanish",
                                                    "Swedish",
                                                    "Thai",
                                                    "Turkish",
                                                    "Ukrainian",
                                                    "Vietnamese",
                                                    "ChineseSimplified",
                                                    "ChineseTraditional",
                                                    "Unknown"};

// Splits at each single space and keeps empty pieces: "a  b" with two spaces gives "a", "" and
// "b", and an empty text gives one empty word. The result therefore has at least one element.
std::vector<std::string> SplitAtSpaces(const std::string& text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (true) {
    auto end = text.find(' ', start);
    words.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return words;
}

// The result holds a value even when the device returns an empty text, so an unset imei0 means
// that no read has taken place since the last reset.
std::optional<std::string> ReadPhoneImei() {
  std::string imei = engine::Device::Imei(0);
  return imei;
}

}  // namespace

// The range is checked before the cast, because a negative value would turn into a huge index.
std::string GetSystemInfoData::LanguageName(int value) {
  if (value < 0 || value >= static_cast<int>(kLanguages.size())) return "";
  return kLanguages[static_cast<std::size_t>(value)];
}

std::string GetSystemInfoData::Word(const std::string& text, std::size_t index) {
  auto words = SplitAtSpaces(text);
  return index < words.size() ? words[index] : "";
}

// Missing words count as empty but their separators remain: "Android OS 13 / API-33" gives
// "Android OS 13", while the single word "Android" comes back with two spaces after it. Only an
// empty input gives an empty result.
std::string GetSystemInfoData::OsVersion(const std::string& os) {
  if (os.empty()) return "";
  return Word(os, 0) + " " + Word(os, 1) + " " + Word(os, 2);
}

// Interfaces are tried in the given order and the loop stops at the first one with an address. An
// "en0" entry ends the search even when its address is empty, so the result can be empty although
// a later interface has one.
std::string GetSystemInfoData::MacOf(
    const std::vector<std::pair<std::string, std::string>>& interfaces) {
  std::string mac;
  for (const auto& [description, address] : interfaces) {
    mac = address;
    if (description == "en0" || !address.empty()) break;
  }
  return mac;
}

SystemInfoData GetSystemInfoData::Init() {
  std::string model = engine::Device::DeviceModel();
  modelFirst = Word(model, 0);
  modelSecond = Word(model, 1);

  SystemInfoData d;
  // Sign and time are taken from the same stamp, so they belong together; two NewStamp calls could
  // give a pair that does not match.
  auto stamp = NetworkMgr::NewStamp();
  d.sign = stamp.sign;
  d.time = stamp.time;
  d.deviceId = engine::Device::UniqueIdentifier();

  if (engine::Permission::HasUserAuthorizedPermission(PhoneStatePermission)) {
    imei0 = ReadPhoneImei();
  } else {
    // The request does not hold up the report. The callbacks capture nothing and write only to the
    // static imei0 and the log, so they stay valid after Init has returned.
    engine::PermissionCallbacks answers;
    answers.granted = [](const std::string& name) {
      engine::Log::Info(name + " 允许");
      imei0 = ReadPhoneImei();
    };
    answers.denied = [](const std::string& name) { engine::Log::Info(name + " 拒绝"); };
    answers.deniedForGood = [](const std::string& name) { engine::Log::Info(name + " 不再询问"); };
    engine::Permission::RequestUserPermissions({PhoneStatePermission}, answers);
  }
  // Takes whatever imei0 holds at this moment, possibly a value from an earlier call or none. A
  // grant answered later changes imei0 but not this record.
  d.imei = imei0;

  d.osType = 1;
  d.osVersion = OsVersion(engine::Device::OperatingSystem());
  d.language = LanguageName(engine::Device::SystemLanguage());
  d.androidId = engine::Device::SecureSetting("android_id");
  d.screenWidth = engine::Screen::width();
  d.screenHeight = engine::Screen::height();
  d.deviceModel = modelSecond;
  d.deviceBrand = modelFirst;
  d.ip.reset();
  // 2 stands for a local network, 1 for carrier data and 0 for everything else, including no
  // connection.
  switch (engine::Network::Reachability()) {
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
      d.connectionType = 2;
      break;
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
      d.connectionType = 1;
      break;
    default:
      d.connectionType = 0;
      break;
  }
  d.operatorType = 1;
  std::vector<std::pair<std::string, std::string>> interfaces;
  for (const auto& i : engine::Device::NetworkInterfaces())
    interfaces.emplace_back(i.description, i.hardwareAddress);
  d.mac = MacOf(interfaces);
  infoData = d;
  return d;
}

}  // namespace game
