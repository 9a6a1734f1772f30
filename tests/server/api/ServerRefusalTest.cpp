// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "LoopbackServerTest.h"
#include "RawHttp.h"
#include "platform/crypto/Md5.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using Body = nlohmann::ordered_json;

constexpr const char* kRefusalKey = kTestServerKey;

// What is not the game's protocol, on the wire: refused with the fitting status, in the
// game's envelope, without reading more than the limit.
class ServerRefusal : public LoopbackServerTest {
 protected:
  void SetUp() override { StartServer("server-refusal"); }
  std::string SignedReport() {
    long long now = server_->now;
    return Body{{"sign", engine::Md5Hex(std::to_string(now) + kRefusalKey)},
                {"time", now},
                {"form", "test"},
                {"type", 1}}
        .dump();
  }
  static void ExpectEnvelope(const RawReply& r, int status) {
    EXPECT_EQ(r.status, status) << r.head;
    EXPECT_NE(r.Header("Content-Type").find("application/json"), std::string::npos) << r.head;
    Body reply = Body::parse(r.body, nullptr, false);
    ASSERT_TRUE(reply.is_object()) << r.body;
    EXPECT_EQ(reply["code"], 0);
    EXPECT_TRUE(reply["msg"].is_string() && !reply["msg"].get<std::string>().empty());
    EXPECT_EQ(reply["data"], Body::object());
  }
};

TEST_F(ServerRefusal, EveryRefusalIsAnEnvelopeWithAFittingStatus) {
  const std::string report = SignedReport();
  struct Case {
    const char* name;
    std::string request;
    int status;
    const char* msg;
  };
  const std::string host = "Host: 127.0.0.1\r\n";
  std::vector<Case> cases = {
      {"unknown path", "POST /nothing HTTP/1.1\r\n" + host + "Content-Length: 2\r\n\r\n{}", 404,
       "未知的请求"},
      {"GET of a game path", "GET /announce HTTP/1.1\r\n" + host + "\r\n", 405, nullptr},
      {"DELETE of a game path", "DELETE /cdk HTTP/1.1\r\n" + host + "\r\n", 405, nullptr},
      {"a length over 64 KB",
       "POST /trunel HTTP/1.1\r\n" + host + "Content-Length: 70000\r\n\r\n" +
           std::string(70000, ' '),
       413, nullptr},
      {"two lengths",
       "POST /trunel HTTP/1.1\r\n" + host + "Content-Length: " + std::to_string(report.size()) +
           "\r\nContent-Length: " + std::to_string(report.size()) + "\r\n\r\n" + report,
       400, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawReply r = RawExchange(server_->port(), c.request);
    ExpectEnvelope(r, c.status);
    if (c.msg) {
      EXPECT_EQ(Body::parse(r.body)["msg"], c.msg);
    }
  }
  EXPECT_EQ(server_->store().CountReports("trunel"), 0);
}

// A chunked body is held to the same limit: the refusal comes once 64 KB have arrived, while
// the sender is still sending (a server that read it whole would wait for the end for ever).
TEST_F(ServerRefusal, AChunkedBodyOverTheLimitIsRefusedBeforeItEnds) {
  RawConnection c(server_->port());
  ASSERT_TRUE(c.connected());
  std::string chunks =
      "POST /trunel HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
  const std::string piece(4096, 'x');
  for (int i = 0; i < 20; ++i) chunks += "1000\r\n" + piece + "\r\n";  // 80 KB, never ended
  c.Send(chunks);
  ExpectEnvelope(c.Read(), 413);
  EXPECT_TRUE(c.ClosedByServer());

  // A chunked body within the limit is read as any other.
  const std::string report = SignedReport();
  std::ostringstream small;
  small << "POST /trunel HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n"
        << std::hex << report.size() << "\r\n"
        << report << "\r\n0\r\n\r\n";
  RawReply ok = RawExchange(server_->port(), small.str());
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(Body::parse(ok.body)["code"], 1) << ok.body;
  EXPECT_EQ(server_->store().CountReports("trunel"), 1);
}

}  // namespace
}  // namespace dusk::test
