// SPDX-License-Identifier: MIT
#include "server/ReportCheck.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace server {
namespace {

// Checks a usage report against a fixed table of the members its kind must carry. Problem takes
// the kind's list from MembersOf and passes each member's value to Fits, which picks the test by
// Shape: a plain type check, InRange for whole numbers, or IsHoldings for "ID:N" lists, whose
// numbers go through SmallNumber. The first member that fails ends the walk and is named, so the
// table's order decides which of several problems is reported.
enum class Shape {
  Text,
  TextOrNull,  ///< a text the device may not know (sent as null)
  Count,       ///< a whole number from `lowest` to `highest`
  Holdings,    ///< "ID:N,ID:N" (heroes with their levels, roles with their copies), or empty
};

// One row of the rules. `lowest` and `highest` are inclusive and are read for Shape::Count only.
struct Member {
  const char* name;
  Shape shape;
  long long lowest = 0;
  long long highest = 0;
};

constexpr long long kMaxMoney = 9999999;  // the most the game's balance can hold
constexpr long long kMaxAmount = 9999999;
constexpr long long kMaxScreen = 100000;

const std::vector<Member>& MembersOf(const std::string& kind) {
  static const std::map<std::string, std::vector<Member>> rules = {
      {"trunel", {{"form", Shape::Text}, {"type", Shape::Count, 1, 4}}},
      {"trunelhero",
       {{"deviceId", Shape::Text}, {"hero", Shape::Holdings}, {"role", Shape::Holdings}}},
      {"trunelgame",
       {{"deviceId", Shape::Text},
        {"model", Shape::Count, 0, 3},
        {"map", Shape::Count, 0, 999},
        {"pnum", Shape::Count, 0, 999},
        {"bullet", Shape::Count, 0, kMaxAmount},
        {"food", Shape::Count, 0, kMaxAmount},
        {"money", Shape::Count, 0, kMaxMoney},
        {"killzom", Shape::Count, 0, kMaxAmount},
        {"day", Shape::Count, 0, 99999},
        {"modelnum", Shape::Count, 0, 99999}}},
      {"user",
       {{"deviceId", Shape::Text},
        {"imei", Shape::TextOrNull},
        {"osType", Shape::Count, 0, 99},
        {"osVersion", Shape::Text},
        {"language", Shape::Text},
        {"androidId", Shape::Text},
        {"screenWidth", Shape::Count, 0, kMaxScreen},
        {"screenHeight", Shape::Count, 0, kMaxScreen},
        {"deviceModel", Shape::Text},
        {"deviceBrand", Shape::Text},
        {"ip", Shape::TextOrNull},
        {"connectionType", Shape::Count, 0, 2},
        {"operatorType", Shape::Count, 0, 99},
        {"mac", Shape::Text}}},
  };
  // Static like the table, since the function returns a reference. A kind without rules gets this
  // empty list, which asks for nothing.
  static const std::vector<Member> none;
  auto it = rules.find(kind);
  return it == rules.end() ? none : it->second;
}

// Accepts JSON integers only: 3.0 is refused although it is whole. `highest` must not be negative,
// because it is compared as unsigned.
bool InRange(const nlohmann::ordered_json& v, long long lowest, long long highest) {
  if (!v.is_number_integer()) return false;
  // Checked before the conversion to long long, which would turn 18446744073709551615 into -1.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(highest))
    return false;
  const long long n = v.get<long long>();
  return n >= lowest && n <= highest;
}

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" fails on `end`, and a value too large for long long fails on `ec`. A leading space or plus
// sign is refused too.
bool SmallNumber(std::string_view text, long long lowest, long long highest) {
  long long n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() && n >= lowest &&
         n <= highest;
}

// Role ids start at 1000 and hero ids end at 99998; nobody holds more than 9999 of anything.
bool IsHoldings(std::string_view text) {
  // For "10001:3,1000:1" the first round takes "10001:3" (comma at 7, colon at 5) and drops 8
  // characters; the second finds no comma, takes "1000:1" and leaves the loop. An empty text skips
  // the loop and passes.
  while (!text.empty()) {
    const auto comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const auto colon = item.find(':');
    if (colon == std::string_view::npos || !SmallNumber(item.substr(0, colon), 1000, 99998) ||
        !SmallNumber(item.substr(colon + 1), 0, 9999))
      return false;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    if (text.empty()) return false;  // a trailing comma
  }
  return true;
}

bool Fits(const Member& m, const nlohmann::ordered_json& v) {
  switch (m.shape) {
    case Shape::Text:
      return v.is_string();
    case Shape::TextOrNull:
      return v.is_string() || v.is_null();
    case Shape::Count:
      return InRange(v, m.lowest, m.highest);
    case Shape::Holdings:
      // is_string must come first: get_ref throws when the value is of another type.
      return v.is_string() && IsHoldings(v.get_ref<const std::string&>());
  }
  return false;
}

}  // namespace

std::optional<std::string> ReportCheck::Problem(const std::string& kind,
                                                const nlohmann::ordered_json& report) {
  for (const Member& m : MembersOf(kind)) {
    // On a report that is not a JSON object find gives end(), so the kind's first member is named.
    auto it = report.find(m.name);
    if (it == report.end() || !Fits(m, *it)) return m.name;
  }
  return std::nullopt;
}

}  // namespace server
