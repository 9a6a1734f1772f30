// SPDX-License-Identifier: MIT
#include "online/HttpClass.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

// Keeps the request addresses in static strings that are rebuilt together whenever the base
// changes, so requests should read them after Load or SetBase has run.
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

void HttpClass::Load() {
  auto url = engine::Engine::Instance().settings().Get("server.url");
  if (!url || url->empty())
    engine::Log::Warning(
        "服务器地址未设置: set \"server.url\" in settings.json or DUSKTOWN_SERVER_URL");
  SetBase(url ? *url : "");
}

void HttpClass::SetBase(std::string base) {
  // The empty test must come first, since back() needs a character. A base ending in "api" becomes
  // "api/" and yields "api/cdk"; an empty base stays empty, leaving bare names such as "cdk".
  if (!base.empty() && base.back() != '/') base += '/';
  HTTP_T = base;
  announce = HTTP_T + "announce";
  cdk = HTTP_T + "cdk";
  trunel = HTTP_T + "trunel";
  trunelhero = HTTP_T + "trunelhero";
  trunelgame = HTTP_T + "trunelgame";
  user = HTTP_T + "user";
}

}  // namespace game
