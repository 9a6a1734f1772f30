// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace engine {

/// One network interface as the system lists it.
struct NetworkInterfaceInfo {
  std::string name;             ///< e.g. "eth0", "wlan0", "lo"
  std::string description;      ///< the desktop has no separate description: the name again
  std::string hardwareAddress;  ///< hexadecimal digits without separators; empty when none
};

/// The device queries a phone platform offers, answered from the desktop's own sources.
/// A query the desktop has no answer for gives an empty text.
class Device {
 public:
  /// A per-install identifier: 32 hexadecimal digits made once and kept in "device-id" in the
  /// data directory.
  static std::string UniqueIdentifier();
  /// The system's own words: "<system> <release> <machine>", e.g. "Linux 6.1.0-18 x86_64".
  static std::string OperatingSystem();
  /// "<maker> <model>" from the firmware's tables when it has them, else the host's name.
  static std::string DeviceModel();
  /// The system language as the phone platforms number it (0 Afrikaans .. 42 Unknown), from
  /// LC_ALL, LC_MESSAGES or LANG.
  static int SystemLanguage();
  /// The language index of a locale name such as "zh_CN.UTF-8" (42 when not known).
  static int LanguageOfLocale(const std::string& locale);
  /// Every interface once, in the system's order.
  static std::vector<NetworkInterfaceInfo> NetworkInterfaces();
  /// The telephony service's IMEI of a phone slot: the desktop has no telephony.
  static std::string Imei(int slot);
  /// An Android secure-settings value: the desktop has none.
  static std::string SecureSetting(const std::string& name);
};

}  // namespace engine
