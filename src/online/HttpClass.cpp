// SPDX-License-Identifier: MIT
#include "online/HttpClass.h"

#include <cctype>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

// Turns the setting "server.url" into the addresses that requests are sent to, held as static
// strings shared by the whole game. Load reads the setting, asks RefusalOf whether it can be used
// and hands either the text or an empty base to SetBase. SetBase fills or clears the seven strings
// together, so a base is not left standing beside stale request addresses.
std::string HttpClass::HTTP_T, HttpClass::announce, HttpClass::cdk, HttpClass::trunel,
    HttpClass::trunelhero, HttpClass::trunelgame, HttpClass::user;

namespace {

void ClearAddresses() {
  for (auto* s : {&HttpClass::HTTP_T, &HttpClass::announce, &HttpClass::cdk, &HttpClass::trunel,
                  &HttpClass::trunelhero, &HttpClass::trunelgame, &HttpClass::user})
    s->clear();
}

engine::StaticReset resetHttpClass{ClearAddresses};

}  // namespace

std::string HttpClass::RefusalOf(const std::string& url) {
  // The length is tested first, which bounds the character scan below to 2048 bytes.
  if (url.size() > kMaxUrlBytes) return "longer than " + std::to_string(kMaxUrlBytes) + " bytes";
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return "it holds a control character (CR, LF or the like)";
  auto starts = [&url](std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return "only http:// and https:// are spoken";
  return {};
}

void HttpClass::Load() {
  auto url = engine::Engine::Instance().settings().Get("server.url");
  if (!url || url->empty()) {
    engine::Log::Warning(
        "服务器地址未设置: set \"server.url\" in settings.json or DUSKTOWN_SERVER_URL");
    // This also drops the addresses of an earlier Load.
    SetBase("");
    return;
  }
  if (std::string why = RefusalOf(*url); !why.empty()) {
    // The address itself stays out of the log: it may be long or break the line.
    engine::Log::Error(
        "服务器地址不可用, no request is sent: the setting \"server.url\" is refused (" + why +
        ")");
    SetBase("");
    return;
  }
  SetBase(*url);
}

void HttpClass::SetBase(std::string base) {
  if (base.empty()) {
    ClearAddresses();
    return;
  }
  // back() needs the non-empty base ensured above. A base ending in "/api" gives "/api/cdk";
  // without the slash it would become "/apicdk".
  if (base.back() != '/') base += '/';
  HTTP_T = base;
  announce = HTTP_T + "announce";
  cdk = HTTP_T + "cdk";
  trunel = HTTP_T + "trunel";
  trunelhero = HTTP_T + "trunelhero";
  trunelgame = HTTP_T + "trunelgame";
  user = HTTP_T + "user";
}

}  // namespace game
