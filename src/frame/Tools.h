// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace game {

/// The server time stamp and the request signature.
class Tools {
 public:
  /// The signing key shared with the server (16 letters and digits). It is a setting
  /// ("sign.key" in settings.json, or DUSKTOWN_SIGN_KEY), never a literal in the source;
  /// empty, with one logged error, when it is not set.
  static std::string KEY_SIGN();
  /// Whole seconds since 1970-01-01 00:00:00 UTC as decimal text, rounded half to even.
  static std::string GetTimeStamps();
  /// The signature of `key`: MD5 hex of key + KEY_SIGN.
  static std::string UserMd5Post(const std::string& key);
};

}  // namespace game
