// SPDX-License-Identifier: MIT
#include "online/ServerReply.h"

#include <limits>

namespace game {

// Checks and unpacks server replies. Parse first has DepthWithin scan the raw text for nesting,
// then parses it without exceptions and copies out the fields, returning nothing as soon as a
// required condition fails. The scan counts open brackets outside strings, so {"a":[1]} reaches
// depth 2.
bool ServerReply::DepthWithin(std::string_view body, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (inString) {
      // An escaped character is skipped whole, so \" does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

std::optional<ServerReply> ServerReply::Parse(std::string_view body) {
  if (!DepthWithin(body)) return std::nullopt;
  auto doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  auto code = doc.find("code");
  if (code == doc.end() || !code->is_number_integer()) return std::nullopt;
  auto value = code->get<long long>();
  // The range is checked before narrowing: 4294967297 cast to int would become 1, the success
  // code.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return std::nullopt;
  ServerReply r;
  r.code = static_cast<int>(value);
  // A msg that is not a string is kept as its JSON text, while a null or absent one leaves it
  // empty.
  if (auto msg = doc.find("msg"); msg != doc.end() && !msg->is_null())
    r.msg = msg->is_string() ? msg->get<std::string>() : msg->dump();
  if (auto data = doc.find("data"); data != doc.end()) r.data = *data;
  return r;
}

}  // namespace game
