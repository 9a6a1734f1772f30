// SPDX-License-Identifier: MIT
#include "platform/device/Device.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// Answers device queries from Linux sources: a file in the data directory, uname, the firmware's
// DMI files, environment variables and the interface list. The calls are static and share no state
// in memory; only the identifier persists, through its file. A text file that can't be read gives
// an empty line, which the callers take as missing and answer with a fallback.
std::string FirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

// Words of the model text are split at spaces, so a maker or model with spaces is joined up.
std::string OneWord(std::string s) {
  for (char& c : s)
    if (c == ' ') c = '-';
  return s;
}

// A missing or cut-off identifier file fails the length test, and the caller then makes a new
// identifier. Upper-case digits pass as well.
bool IsHexId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::string Device::UniqueIdentifier() {
  namespace fs = std::filesystem;
  // Without an engine there is no data directory to ask for. The empty path then skips both
  // reading and writing, so each such call returns a fresh identifier.
  fs::path file = Engine::Exists() ? Engine::Instance().DataDir() / "device-id" : fs::path();
  if (!file.empty()) {
    std::string id = FirstLine(file);
    if (IsHexId(id)) return id;
  }
  std::random_device rd;
  static const char* kHex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) id += kHex[rd() % 16];
  if (!file.empty()) {
    std::error_code ec;
    // The error-code overload reports a file system failure without throwing. The stream then
    // fails to open, which is logged, and the new identifier is still returned.
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    out << id << "\n";
    if (!out) Log::Warning("device-id could not be written in " + file.parent_path().string());
  }
  return id;
}

std::string Device::OperatingSystem() {
  utsname u{};
  if (uname(&u) != 0) return "";
  return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

std::string Device::DeviceModel() {
  std::string maker = FirstLine("/sys/class/dmi/id/sys_vendor");
  std::string model = FirstLine("/sys/class/dmi/id/product_name");
  if (maker.empty() && model.empty()) {
    // The zeroed buffer and the length of one byte less keep the name terminated even when it is
    // cut short.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) return "";
    return std::string("PC ") + OneWord(host);
  }
  return OneWord(maker.empty() ? "PC" : maker) + " " + OneWord(model);
}

int Device::LanguageOfLocale(const std::string& locale) {
  // Without a separator the search gives npos and the whole name is kept. "pt_BR.UTF-8" becomes
  // "pt", found at index 28 below.
  std::string lang = locale.substr(0, locale.find_first_of("_.@"));
  for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string region =
      locale.find('_') == std::string::npos ? "" : locale.substr(locale.find('_') + 1, 2);
  // Chinese is settled before the table because its number depends on the region: "zh_TW" gives
  // 41, a plain "zh" gives 40.
  if (lang == "zh") return region == "TW" || region == "HK" || region == "MO" ? 41 : 40;
  // The position in this table is the number returned, so entries can't be moved or dropped. The
  // empty entry keeps place 6 occupied, and the loop skips it so that an empty language name ends
  // as 42.
  static const char* kCodes[] = {"af", "ar", "eu", "be", "bg", "ca", "",   "cs", "da", "nl",
                                 "en", "et", "fo", "fi", "fr", "de", "el", "he", "hu", "is",
                                 "id", "it", "ja", "ko", "lv", "lt", "nb", "pl", "pt", "ro",
                                 "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi"};
  // Both names share the entry of "nb"; the three on the next line share that of "sh".
  if (lang == "no" || lang == "nn") return 26;
  if (lang == "sr" || lang == "hr" || lang == "bs") return 31;
  for (int i = 0; i < static_cast<int>(std::size(kCodes)); ++i)
    if (*kCodes[i] && lang == kCodes[i]) return i;
  return 42;
}

// The first variable that is set and not empty decides, even when its language turns out to be
// unknown.
int Device::SystemLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return LanguageOfLocale(v);
  return 42;
}

std::vector<NetworkInterfaceInfo> Device::NetworkInterfaces() {
  std::vector<NetworkInterfaceInfo> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  std::set<std::string> seen;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name || seen.count(a->ifa_name)) continue;
    // An interface is listed once per address, and the packet entry is the one with the hardware
    // address. The name is marked as seen only after this test, so an earlier entry of another
    // family can't hide it.
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET) continue;
    seen.insert(a->ifa_name);
    NetworkInterfaceInfo info{a->ifa_name, a->ifa_name, ""};
    auto* ll = reinterpret_cast<sockaddr_ll*>(a->ifa_addr);
    // An address of zeros only, as the loopback interface has, counts as none and leaves the text
    // empty.
    bool allZero = true;
    for (int i = 0; i < ll->sll_halen; ++i) allZero = allZero && ll->sll_addr[i] == 0;
    static const char* kHex = "0123456789ABCDEF";
    if (!allZero)
      for (int i = 0; i < ll->sll_halen; ++i) {
        info.hardwareAddress += kHex[ll->sll_addr[i] >> 4];
        info.hardwareAddress += kHex[ll->sll_addr[i] & 15];
      }
    out.push_back(std::move(info));
  }
  freeifaddrs(list);
  return out;
}

std::string Device::Imei(int) { return ""; }

std::string Device::SecureSetting(const std::string&) { return ""; }

}  // namespace engine
