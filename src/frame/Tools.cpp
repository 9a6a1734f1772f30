// SPDX-License-Identifier: MIT
#include "frame/Tools.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/crypto/Md5.h"

namespace game {

std::string Tools::KEY_SIGN() {
  auto key = engine::Engine::Instance().settings().Get("sign.key");
  if (!key || key->empty()) {
    engine::Log::Error("签名密钥未设置: set \"sign.key\" in settings.json or DUSKTOWN_SIGN_KEY");
    return "";
  }
  return *key;
}

std::string Tools::GetTimeStamps() {
  // nearbyint rounds in the current mode, which is to nearest with ties to even.
  double seconds = std::nearbyint(engine::Clock::UnixSeconds());
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", seconds);
  return buf;
}

std::string Tools::UserMd5Post(const std::string& key) { return engine::Md5Hex(key + KEY_SIGN()); }

}  // namespace game
