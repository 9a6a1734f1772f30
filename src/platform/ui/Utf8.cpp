// SPDX-License-Identifier: MIT
#include "platform/ui/Utf8.h"

namespace engine::utf8 {

// `i` must be below s.size(), since the first byte is read unchecked. A failure leaves `length` at
// 1, so the loops in Length, ByteOffset and Sanitize step over one bad byte and still move
// forward.
char32_t Decode(std::string_view s, std::size_t i, std::size_t& length) {
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  length = 1;
  if (c < 0x80) return c;
  // 0 marks a byte that cannot start a sequence: a stray continuation byte (0x80 to 0xBF) or 0xF8
  // and above. The size test keeps the loop below inside a text cut off mid-character.
  int n = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) return 0xFFFD;
  // For E4 B8 AD, n is 3 and the mask 0x0F leaves 4; the next bytes add six bits each, giving
  // 0x138 and then 0x4E2D.
  char32_t cp = c & (0x7F >> n);
  for (int k = 1; k < n; ++k) {
    unsigned char cc = b(i + static_cast<std::size_t>(k));
    if ((cc & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Overlong forms are refused, so C0 80 cannot pass for a zero byte; so are surrogates and values
  // past the Unicode range.
  if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) ||
      cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0xFFFD;
  length = static_cast<std::size_t>(n);
  return cp;
}

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // 0xE9 becomes C3 A9: the top bits give 3, the low six give 0x29.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t Length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) {
    std::size_t len;
    Decode(s, i, len);
    i += len;
  }
  return n;
}

std::size_t ByteOffset(std::string_view s, std::size_t index) {
  std::size_t i = 0;
  // Counts as Length does, each bad byte being one step, so the two agree on damaged text.
  for (std::size_t n = 0; n < index && i < s.size(); ++n) {
    std::size_t len;
    Decode(s, i, len);
    i += len;
  }
  return i;
}

std::string Sanitize(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    std::size_t len;
    char32_t cp = Decode(s, i, len);
    // A U+FFFD really present in the text takes three bytes and is kept; one that reports a
    // decoding failure has length 1 and is dropped.
    bool bad = cp == 0xFFFD && !(len == 3 && s.substr(i, 3) == "\xEF\xBF\xBD");
    if (!bad && (cp >= 0x20 || cp == '\n' || cp == '\t') && cp != 0x7F)
      out.append(s.substr(i, len));
    i += len;
  }
  return out;
}

bool IsCjk(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) ||  // radicals, punctuation, kana, ideographs
         (cp >= 0xAC00 && cp <= 0xD7AF) ||  // hangul
         (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
         (cp >= 0xFE30 && cp <= 0xFE4F) ||  // compatibility forms
         (cp >= 0xFF00 && cp <= 0xFFEF) ||  // full-width forms
         (cp >= 0x20000 && cp <= 0x3FFFF);
}

bool IsNoBreakBefore(char32_t cp) {
  switch (cp) {
    case U'，':
    case U'。':
    case U'、':
    case U'；':
    case U'：':
    case U'？':
    case U'！':
    case U'）':
    case U'》':
    case U'」':
    case U'』':
    case U'】':
    case U'”':
    case U'’':
    case U'…':
    case U',':
    case U'.':
    case U';':
    case U':':
    case U'?':
    case U'!':
    case U')':
      return true;
    default:
      return false;
  }
}

}  // namespace engine::utf8
