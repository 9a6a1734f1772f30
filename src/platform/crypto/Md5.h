// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// MD5 digest of the bytes of `utf8` as 32 lower-case hex digits (empty, with a logged error,
/// only if the digest itself fails).
std::string Md5Hex(std::string_view utf8);

}  // namespace engine
