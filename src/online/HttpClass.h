// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace game {

/// The game server's addresses: the service base URL (the setting "server.url", always ending
/// in '/') and the six request addresses made from it.
class HttpClass {
 public:
  static inline std::string HTTP_T;
  static inline std::string announce;
  static inline std::string cdk;
  static inline std::string trunel;
  static inline std::string trunelhero;
  static inline std::string trunelgame;
  static inline std::string user;

  /// Reads the base URL from the settings and builds the addresses.
  static void Load();
  /// Sets the base URL (a '/' is added when it lacks one) and builds the addresses.
  static void SetBase(std::string base);
};

}  // namespace game
