// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace game {

/// The game server's addresses: the service base URL (the setting "server.url", always ending
/// in '/') and the six request addresses made from it. A setting that is not a usable address
/// is refused when it is read: the addresses stay empty and no request goes out.
class HttpClass {
 public:
  /// The longest server address accepted.
  static constexpr std::size_t kMaxUrlBytes = 2048;

  static std::string HTTP_T;
  static std::string announce;
  static std::string cdk;
  static std::string trunel;
  static std::string trunelhero;
  static std::string trunelgame;
  static std::string user;

  /// Reads the base URL from the settings and builds the addresses.
  static void Load();
  /// Sets the base URL (a '/' is added when it lacks one) and builds the addresses; an empty
  /// base leaves them all empty.
  static void SetBase(std::string base);
  /// Whether a server address is in use.
  static bool HasBase() { return !HTTP_T.empty(); }
  /// Why `url` cannot be the server's address, or nothing when it can: it must be http or
  /// https, hold no control character (a CR or LF would end the request line early) and be at
  /// most kMaxUrlBytes long.
  static std::string RefusalOf(const std::string& url);
};

}  // namespace game
