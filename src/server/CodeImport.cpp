// SPDX-License-Identifier: MIT
#include "server/CodeImport.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>
#include <unordered_map>

#include "server/ServerCli.h"

namespace server {
namespace {

// Reads gift codes from CSV text, stopping at the first line that breaks a rule. Parse skips
// blank, comment and header lines, splits the rest into trimmed fields and lets ReadCode check and
// fill one GiftCode. ReadCode reports through its returned text, where an empty string means
// success, and Parse puts the line number in front of any reason. Duplicates are looked up by the
// upper-cased code, so that check has to follow ReadCode.
constexpr std::size_t kColumns = 6;
constexpr std::size_t kMaxImportedCode = 64;

std::vector<std::string> Split(const std::string& line, char by) {
  std::vector<std::string> out;
  std::string item;
  std::istringstream in(line);
  while (std::getline(in, item, by)) out.push_back(item);
  // getline yields nothing after a final separator, so the last empty field is added here.
  // "NOADS01,,,noads,1," needs it to reach six columns.
  if (!line.empty() && line.back() == by) out.emplace_back();
  return out;
}

std::string Trimmed(std::string s) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

// Empty text counts as 0. The whole text must be consumed, so "12x" fails, as do "-1" and a value
// too large for int.
bool Number(const std::string& text, int& out) {
  out = 0;
  if (text.empty()) return true;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size() && out >= 0;
}

// One line's code; the reason when it is not one.
std::string ReadCode(const std::vector<std::string>& f, long long createdAt, GiftCode& c) {
  if (f.size() != kColumns) return "wants 6 columns (code,money,ten,items,uses,expires)";
  c.code = f[0];
  if (c.code.empty() || c.code.size() > kMaxImportedCode ||
      !std::all_of(c.code.begin(), c.code.end(),
                   [](unsigned char ch) { return std::isalnum(ch) || ch == '-' || ch == '_'; }))
    return "the code wants 1 to 64 letters, digits, '-' or '_'";
  // GameServer upper-cases what a player types, so codes are stored in the same form; "abc" and
  // "ABC" also count as duplicates.
  for (char& ch : c.code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (!Number(f[1], c.award.money)) return "money wants a whole number of at least 0";
  if (!Number(f[2], c.award.ten)) return "ten wants a whole number of at least 0";
  if (!Number(f[4], c.maxUses)) return "uses wants a whole number of at least 0";
  // Only noted here and judged after the loop, so noads is refused beside other items wherever it
  // stands in the list.
  bool noAds = false;
  for (const std::string& item : Split(f[3], ' ')) {
    if (item.empty()) continue;
    if (item == "noads") {
      noAds = true;
      continue;
    }
    const auto colon = item.find(':');
    int id = 0, n = 0;
    // Without a colon, substr takes the whole item and n stays 0, which stands for a whole hero or
    // role. "1005:30" gives id 1005 and n 30; "1005:" reads as 0 and fails n < 1.
    if (!Number(item.substr(0, colon), id) ||
        (colon != std::string::npos && (!Number(item.substr(colon + 1), n) || n < 1)))
      return "the item " + item + " is not an id, ROLE:N or noads";
    const bool hero = id >= 10001 && id <= 99998, role = id >= 1000 && id <= 9998;
    // A count is accepted for roles only: 10002 passes as a hero, 10002:5 is refused.
    if (colon != std::string::npos ? !role : !hero && !role)
      return "the item " + item + " is no hero (10001-99998) or role (1000-9998)";
    c.award.items.emplace_back(id, n);
  }
  if (noAds) {
    if (c.award.money || c.award.ten || !c.award.items.empty())
      return "an ads-removed code (noads) pays nothing else";
    c.award.type = GiftAward::kAdsRemoved;
  } else if (!c.award.money && !c.award.ten && c.award.items.empty()) {
    return "the code pays nothing";
  }
  if (!f[5].empty()) {
    long long t = 0;
    if (!ParseUtc(f[5], t)) return "expires wants YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS (UTC)";
    c.expiresAt = t;
  }
  c.createdAt = createdAt;
  return "";
}

}  // namespace

bool CodeImport::Parse(std::istream& in, long long createdAt, std::vector<Line>& out,
                       std::string& error) {
  out.clear();
  std::unordered_map<std::string, int> seen;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::string trimmed = Trimmed(text);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    // Only a line before the first code can be the header; later, the same text is read as data.
    if (out.empty() && seen.empty() && trimmed.rfind("code,", 0) == 0) continue;  // the header
    std::vector<std::string> fields = Split(text, ',');
    for (auto& f : fields) f = Trimmed(f);
    Line line;
    line.number = number;
    if (std::string why = ReadCode(fields, createdAt, line.code); !why.empty()) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    // emplace leaves an existing entry alone, so it->second is still the line where the code first
    // appeared.
    if (auto [it, fresh] = seen.emplace(line.code.code, number); !fresh) {
      error = "line " + std::to_string(number) + ": the code " + line.code.code + " is on line " +
              std::to_string(it->second) + " already";
      return false;
    }
    out.push_back(std::move(line));
  }
  // getline ends the loop alike at the end of the input and on a read error; bad() tells them
  // apart, so a broken read is not taken for a complete file.
  if (in.bad()) {
    error = "the file cannot be read";
    return false;
  }
  return true;
}

}  // namespace server
