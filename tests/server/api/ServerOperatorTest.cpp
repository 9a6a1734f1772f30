// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "LoopbackServerTest.h"
#include "RawHttp.h"
#include "platform/crypto/Md5.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using Body = nlohmann::ordered_json;
// Has to be the key StartServer gives the server, or every body signed by default would be
// refused.
constexpr const char* kOperatorKey = kTestServerKey;

// What an operator sees of a running server: its health, its counters, its access log.
class ServerOperator : public LoopbackServerTest {
 protected:
  // Called by each test instead of from SetUp, because the front's options must be settled before
  // the server is built.
  void Start(server::HttpFront::Options front = {}) { StartServer("server-operator", front); }
  // The sign is the MD5 of the time in decimal followed directly by the key. The time is read once
  // from the server's own fake clock, so sign and time agree and a wrong key fails on the sign
  // alone, not on clock skew.
  std::string Signed(Body body, const std::string& key = kOperatorKey) {
    long long now = server_->now;
    body["sign"] = engine::Md5Hex(std::to_string(now) + key);
    body["time"] = now;
    return body.dump();
  }
  // Uses a fresh connection for each call. Every extra header must bring its own line end, since
  // Content-Length follows it directly.
  RawReply Send(const std::string& method, const std::string& path, const std::string& body = "",
                const std::string& headers = "") {
    return RawExchange(server_->port(), method + " " + path + " HTTP/1.1\r\nHost: x\r\n" + headers +
                                            "Content-Length: " + std::to_string(body.size()) +
                                            "\r\n\r\n" + body);
  }
  // The access log's lines once `count` lines hold `text` (they are written in batches).
  std::vector<std::string> LogOnceItHas(const std::string& text, int count = 1) {
    // Polls up to 500 times, 10 ms apart, so about 5 seconds at most. On a timeout the caller
    // still gets the lines so far, and its own checks fail with them at hand.
    for (int i = 0; i < 500; ++i) {
      auto log = server_->log();
      int n = 0;
      for (const auto& line : log) n += line.find(text) != std::string::npos ? 1 : 0;
      if (n >= count) return log;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return server_->log();
  }
};

TEST_F(ServerOperator, HealthIsTheStoresHealth) {
  Start();
  RawReply ok = Send("GET", "/healthz");
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(Body::parse(ok.body)["code"], 1);
  RawReply posted = Send("POST", "/healthz");
  EXPECT_EQ(posted.status, 405);
  EXPECT_EQ(posted.Header("Allow"), "GET, HEAD");
  RawReply head = Send("HEAD", "/healthz");
  EXPECT_EQ(head.status, 200);
  EXPECT_TRUE(head.body.empty());
  // The store loses its tables under the server's feet.
  sqlite3* other = nullptr;
  // A second connection to the same SQLite file changes the schema while the server keeps running,
  // so the next health reply must come from asking the store again.
  ASSERT_EQ(sqlite3_open(db_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "DROP TABLE notice", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  RawReply down = Send("GET", "/healthz");
  EXPECT_EQ(down.status, 503);
  EXPECT_EQ(Body::parse(down.body)["code"], 0);
}

TEST_F(ServerOperator, MetricsCountRequestsRefusalsAndLatencyForLoopbackOnly) {
  server::HttpFront::Options front;
  // Makes the test's own loopback address count as a proxy, so that the X-Real-IP header sent
  // further down is believed.
  front.proxyFrom = {"127.0.0.1"};
  Start(front);
  // Five requests precede the page: two accepted, one with a bad sign, one with an unknown code
  // and one over the size limit. That gives the 2 and 1 for /announce and the total of 5 in the
  // duration lines.
  Send("POST", "/announce", Signed({{"id", 1}}));
  Send("POST", "/announce", Signed({{"id", 1}}));
  Send("POST", "/announce", Signed({{"id", 1}}, "wrong-key"));
  Send("POST", "/cdk", Signed({{"deviceId", "d"}, {"cdk", "NOSUCH"}}));
  Send("POST", "/trunel", std::string(70000, ' '));
  RawReply page = Send("GET", "/metrics");
  ASSERT_EQ(page.status, 200);
  EXPECT_NE(page.Header("Content-Type").find("text/plain"), std::string::npos);
  // The page's own request is not yet in the count of 5, but its connection is the one shown open.
  // Reasons that never occurred are still listed, with 0.
  for (const char* line : {
           "dusktown_requests_total{path=\"/announce\",status=\"200\",code=\"1\"} 2\n",
           "dusktown_requests_total{path=\"/announce\",status=\"200\",code=\"0\"} 1\n",
           "dusktown_requests_total{path=\"/trunel\",status=\"413\",code=\"0\"} 1\n",
           "dusktown_refusals_total{reason=\"bad_sign\"} 1\n",
           "dusktown_refusals_total{reason=\"unknown_code\"} 1\n",
           "dusktown_refusals_total{reason=\"over_size\"} 1\n",
           "dusktown_refusals_total{reason=\"rate_limited\"} 0\n",
           "dusktown_refusals_total{reason=\"clock_skew\"} 0\n",
           "dusktown_request_duration_seconds_count 5\n",
           "dusktown_request_duration_seconds_bucket{le=\"+Inf\"} 5\n",
           "dusktown_open_connections 1\n",
       })
    EXPECT_NE(page.body.find(line), std::string::npos) << line << page.body;

  // Through a proxy the client's own address counts, and outside addresses are refused.
  RawReply outside = Send("GET", "/metrics", "", "X-Real-IP: 10.9.9.9\r\n");
  EXPECT_EQ(outside.status, 403);
  EXPECT_EQ(Body::parse(outside.body)["code"], 0);
  server::GameService::Options o;
  o.metricsFrom = {"10.9.0.0/16", "192.168.1.7"};
  // This second service is never told to listen; it only answers which addresses its options
  // admit.
  server::GameService allowing(server_->store(), o);
  for (const char* yes : {"10.9.9.9", "192.168.1.7", "127.0.0.1", "::1"})
    EXPECT_TRUE(allowing.MayReadMetrics(yes)) << yes;
  for (const char* no : {"10.8.9.9", "192.168.1.70", "fe80::1", ""})
    EXPECT_FALSE(allowing.MayReadMetrics(no)) << no;
}

TEST_F(ServerOperator, TheAccessLogHasALineARequestWithoutKeyBodyOrWholeDevice) {
  Start();
  // Kept in a variable so that its sign can be looked for in the log at the end.
  const std::string body = Signed({{"deviceId", "device-1234567"}, {"cdk", "SECRET-GUESS"}});
  Send("POST", "/cdk", body);
  Send("GET", "/nowhere/../../etc");
  // Waits for the line of the later request; the /cdk request had its reply before that one was
  // sent.
  auto log = LogOnceItHas(" other 404 ");
  std::string all;
  for (const auto& line : log) all += line + "\n";
  // The refused code still has status 200; only the envelope's code of 0 tells of the refusal.
  EXPECT_NE(all.find("POST /cdk 200 code=0 "), std::string::npos) << all;
  // Only the first four characters of device-1234567 are kept, followed by an ellipsis.
  EXPECT_NE(all.find("refused=unknown_code device=devi…"), std::string::npos) << all;
  // A path the server does not know is logged as "other", so text chosen by the client stays out
  // of the log.
  EXPECT_NE(all.find("GET other 404 code=0"), std::string::npos) << all;
  for (const char* secret : {"device-1234567", "SECRET-GUESS", kOperatorKey, "/etc"})
    EXPECT_EQ(all.find(secret), std::string::npos) << secret << "\n" << all;
  EXPECT_EQ(all.find(Body::parse(body)["sign"].get<std::string>()), std::string::npos);
}

}  // namespace
}  // namespace dusk::test
