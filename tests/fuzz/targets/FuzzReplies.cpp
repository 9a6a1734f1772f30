// SPDX-License-Identifier: MIT
#include <string>
#include <string_view>

#include "fuzz/targets/FuzzTargets.h"
#include "online/ServerReply.h"

namespace dusk::fuzz {

void FuzzReplies(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  auto reply = game::ServerReply::Parse(body);
  if (!reply) return;
  // The handlers show msg and read members of data; both must be usable as they are.
  std::string shown = reply->msg;
  if (reply->data.is_object())
    for (const char* key : {"title", "content", "Type", "Award"}) reply->data.contains(key);
  FuzzCheck(game::ServerReply::Parse(body).has_value(), "a reply read once but not twice");
}

}  // namespace dusk::fuzz
