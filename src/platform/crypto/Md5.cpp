// SPDX-License-Identifier: MIT
#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

#include "platform/core/Log.h"

namespace engine {

// Hashes the bytes in one call and spells each digest byte as two digits, high half first, so 0x3a
// becomes "3a"; a failed digest is logged and gives an empty string.
std::string Md5Hex(std::string_view utf8) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(utf8.data(), utf8.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    Log::Error("MD5 digest failed");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0x0f];
  }
  return hex;
}

}  // namespace engine
