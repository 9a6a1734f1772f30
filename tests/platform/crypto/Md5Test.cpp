// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/crypto/Md5.h"

namespace {

// Compares Md5Hex with known lower-case digests for ASCII, UTF-8 and binary text. The last case
// gives its length, 3, because a plain literal would end at the zero byte.
TEST(Md5Hex, KnownDigests) {
  struct Case {
    std::string_view text;
    const char* digest;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"你好", "7eca689f0d3389d9dea66ae112e5cfd7"},
      {"你好，世界", "dbefd3ada018615b35588a01e216ae6e"},
      {std::string_view("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Md5Hex(c.text), c.digest) << c.text;
}

}  // namespace
