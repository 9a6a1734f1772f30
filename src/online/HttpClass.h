// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace game {

/// The game server's addresses: the service base URL (the setting "server.url", always ending
/// in '/') and the six request addresses made from it.
class HttpClass {
 public:
  static std::string HTTP_T;
  static std::string announce;
  static std::string cdk;
  static std::string trunel;
  static std::string trunelhero;
  static std::string trunelgame;
  static std::string user;

  /// Reads the base URL from the settings and builds the addresses.
  static void Load();
  /// Sets the base URL (a '/' is added when it lacks one) and builds the addresses.
  static void SetBase(std::string base);
};

}  // namespace game
