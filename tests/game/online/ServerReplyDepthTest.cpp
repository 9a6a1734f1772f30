// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "online/ServerReply.h"

namespace {

using game::ServerReply;

std::string NestedReply(int depth) {
  return R"({"code":1,"msg":"ok","data":)" + std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']') + "}";
}

TEST(ServerReplyDepth, AReplyNestedBeyondTheLimitIsRefusedUnread) {
  // Within the 1 MB a reply may have: copying such a value used to overflow the stack.
  EXPECT_FALSE(ServerReply::Parse(NestedReply(400000)));
  EXPECT_FALSE(ServerReply::Parse(NestedReply(ServerReply::MaxDepth)));  // plus the envelope
  auto fits = ServerReply::Parse(NestedReply(ServerReply::MaxDepth - 1));
  ASSERT_TRUE(fits);
  EXPECT_EQ(fits->code, 1);
  EXPECT_TRUE(fits->data.is_array());
}

TEST(ServerReplyDepth, BracketsInsideStringsDoNotCount) {
  const std::string brackets(200, '[');
  auto reply = ServerReply::Parse(R"({"code":0,"msg":")" + brackets + R"(\"[{"})");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->msg, brackets + "\"[{");
  EXPECT_TRUE(ServerReply::DepthWithin(R"(["\\", [[]]])", 3));
  EXPECT_FALSE(ServerReply::DepthWithin(R"(["\\", [[[]]]])", 3));
}

}  // namespace
