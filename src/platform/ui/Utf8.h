// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::utf8 {

/// The code point starting at byte `i` and its byte length (a bad byte reads as U+FFFD, length 1).
char32_t Decode(std::string_view s, std::size_t i, std::size_t& length);
void Append(std::string& out, char32_t cp);
/// The number of code points.
std::size_t Length(std::string_view s);
/// The byte offset of code point `index` (the size for an index at or past the end).
std::size_t ByteOffset(std::string_view s, std::size_t index);
/// Drops invalid bytes and control characters other than '\n' and '\t'.
std::string Sanitize(std::string_view s);
/// Characters that may be broken between on any side (CJK ideographs, kana, full-width forms).
bool IsCjk(char32_t cp);
/// Closing punctuation that must not start a line.
bool IsNoBreakBefore(char32_t cp);

}  // namespace engine::utf8
