// SPDX-License-Identifier: MIT
#include "platform/json/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

// Turns JSON text into a tree and does the type-independent part of reading and writing records.
// The Read and Write templates walk the fields and call in here for numbers and messages. A
// value's place is a chain of Path nodes linked to their parents, turned into text just when a
// message needs it. Faults that fail a read go to the error text, while tolerated ones add a line
// to the notes.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string* error) {
  try {
    return nlohmann::ordered_json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    if (error) {
      // Drop the library's "[json.exception.parse_error.101] " prefix.
      std::string message = e.what();
      // Searching backwards from position 0 can match only at the very start, so a "] " inside a
      // message without the prefix cuts nothing.
      if (auto close = message.find("] ");
          message.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        message.erase(0, close + 2);
      *error = message;
    }
    return std::nullopt;
  }
}

namespace json_detail {

// Recurses to the root first, so names come out from the outside in: "$", then ".list", then
// "[2]".
std::string FormatPath(const Path& path) {
  if (!path.parent) return "$";
  std::string text = FormatPath(*path.parent);
  if (path.member) {
    text += '.';
    text += path.member;
  } else {
    text += '[' + std::to_string(path.index) + ']';
  }
  return text;
}

std::string KindOf(const Tree& j) {
  switch (j.type()) {
    case Tree::value_t::null:
      return "null";
    case Tree::value_t::object:
      return "an object";
    case Tree::value_t::array:
      return "an array";
    case Tree::value_t::string:
      return "a string";
    case Tree::value_t::boolean:
      return "a boolean";
    case Tree::value_t::number_integer:
    case Tree::value_t::number_unsigned:
      return "an integer";
    case Tree::value_t::number_float:
      return "a number with a fraction";
    default:
      return "an unsupported value";
  }
}

void Fail(const Path& path, std::string_view expected, const Tree& found, std::string& error) {
  error = FormatPath(path) + ": expected " + std::string(expected) + ", found " + KindOf(found);
}

void FailText(const Path& path, std::string_view message, std::string& error) {
  error = FormatPath(path) + ": " + std::string(message);
}

// Widening 0.1f directly would give 0.10000000149011612. Here the shortest text that identifies
// the float, "0.1", is parsed as a double instead. If casting that back does not give the same
// float, the plainly widened value is used.
double FloatForJson(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return static_cast<double>(value);
  double shortest = 0;
  auto parsed = std::from_chars(buffer, end, shortest);
  if (parsed.ec != std::errc() || static_cast<float>(shortest) != value)
    return static_cast<double>(value);
  return shortest;
}

namespace {

std::string NumberText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace

void WriteNotFinite(double value, double fallback, const Path& path, Notes* notes, Tree& out) {
  if (notes)
    notes->push_back(FormatPath(path) + ": " + NumberText(value) +
                     " cannot be stored; written as " + NumberText(fallback));
  out = fallback;
}

// Has three outcomes: true with `out` set, true with `keep` set and `out` untouched, or false with
// `error` set. Callers must test `keep` before using `out`.
bool ReadFloat(const Tree& j, const Path& path, bool asFloat, double& out, bool& keep, Notes* notes,
               std::string& error) {
  keep = false;
  auto unreadable = [&](const std::string& what) {
    if (!notes) {
      FailText(path, what, error);
      return false;
    }
    notes->push_back(FormatPath(path) + ": " + what + "; the default is kept");
    keep = true;
    return true;
  };
  // Numbers that are not finite were once written as null.
  if (j.is_null()) return unreadable("no number (null)");
  if (!j.is_number()) return Fail(path, "a number", j, error), false;
  double d = j.get<double>();
  // Past this a float would round to infinity.
  const double floatLimit = std::ldexp(1.0, 128) * (1.0 - std::ldexp(1.0, -25));
  // The limit is halfway between the largest float, 2^128 * (1 - 2^-24), and 2^128. A tie rounds
  // to infinity, so the limit itself is refused too.
  if (!std::isfinite(d) || (asFloat && std::fabs(d) >= floatLimit))
    return unreadable("number out of range");
  out = d;
  return true;
}

// On success just one of `asSigned` and `asUnsigned` is set, and `isUnsigned` tells which.
bool ReadInteger(const Tree& j, const Path& path, std::int64_t lowest, std::uint64_t highest,
                 std::int64_t& asSigned, std::uint64_t& asUnsigned, bool& isUnsigned,
                 std::string& error) {
  if (j.is_number_unsigned()) {
    auto u = j.get<std::uint64_t>();
    if (u > highest) return FailText(path, "integer out of range", error), false;
    asUnsigned = u;
    isUnsigned = true;
    return true;
  }
  if (j.is_number_integer()) {
    auto s = j.get<std::int64_t>();
    // The sign is tested before the cast, since -1 as unsigned would be 2^64 - 1 and exceed
    // `highest`.
    if (s < lowest || (s >= 0 && static_cast<std::uint64_t>(s) > highest))
      return FailText(path, "integer out of range", error), false;
    asSigned = s;
    isUnsigned = false;
    return true;
  }
  if (j.is_number_float()) {
    // 3.0 is still the integer 3; 3.5 is not an integer.
    double d = j.get<double>();
    if (std::trunc(d) != d) return Fail(path, "an integer", j, error), false;
    // The largest int64 rounds up to 2^63 as a double, which an int64 cannot hold. The 9.2e18
    // bound lies just below that and keeps the later cast in range.
    if (!(d >= static_cast<double>(lowest) && d <= static_cast<double>(highest)) ||
        std::fabs(d) >= 9.2e18)
      return FailText(path, "integer out of range", error), false;
    asSigned = static_cast<std::int64_t>(d);
    isUnsigned = false;
    return true;
  }
  return Fail(path, "an integer", j, error), false;
}

}  // namespace json_detail
}  // namespace engine
