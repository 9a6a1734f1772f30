// SPDX-License-Identifier: MIT
#pragma once

namespace game {

/// One hero or role reward of a gift code, as the server lists it.
struct HttpCdkList {
  int HeroId = 0;   ///< 10001..99998 a hero, 1000..9998 a role, anything else nothing
  int HeroNum = 0;  ///< for a role: below 1 one whole role, else that many fragments
};

}  // namespace game
