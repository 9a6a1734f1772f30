// SPDX-License-Identifier: MIT
// The service for many players as scripts/serve-cluster starts it: nginx in front of several
// dusktown-server instances on one PostgreSQL. The suite runs these through
//   scripts/serve-cluster 3 dusktown_tests --gtest_filter='ServerCluster*'
// (the test ServerClusterOnLoopback); without a cluster they are skipped.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "game/front/FrontFixture.h"
#include "online/HttpClass.h"
#include "online/LoginPanel.h"
#include "platform/core/Clock.h"
#include "platform/crypto/Md5.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"
#include "platform/ui/InputField.h"
#include "server/ServerCli.h"
#include "server/Store.h"
#include "server/api/RawHttp.h"

namespace dusk::test {
namespace {

using Body = nlohmann::ordered_json;

struct Cluster {
  std::string url, db;
  std::vector<int> ports, pids;
  static std::optional<Cluster> FromEnvironment() {
    const char* url = std::getenv("DUSK_CLUSTER_URL");
    if (!url || !*url) return std::nullopt;
    Cluster c;
    c.url = url;
    c.db = std::getenv("DUSK_CLUSTER_DB");
    std::istringstream ports(std::getenv("DUSK_CLUSTER_PORTS")),
        pids(std::getenv("DUSK_CLUSTER_PIDS"));
    for (int p; ports >> p;) c.ports.push_back(p);
    for (int p; pids >> p;) c.pids.push_back(p);
    return c;
  }
};

long long UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

class ServerCluster : public ::testing::Test {
 protected:
  void SetUp() override {
    auto c = Cluster::FromEnvironment();
    if (!c) GTEST_SKIP() << "no cluster: run under scripts/serve-cluster 3";
    cluster_ = *c;
    ASSERT_GE(cluster_.ports.size(), 3u);
    store_ = server::Store::Open(cluster_.db);
  }
  void AddCodes(const std::string& prefix, int count, int uses) {
    std::vector<server::GiftCode> codes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      auto& c = codes[static_cast<std::size_t>(i)];
      c.code = count == 1 ? prefix : prefix + std::to_string(i);
      c.award.money = 100;
      c.maxUses = uses;
    }
    ASSERT_LT(store_->AddCodes(codes), 0);
  }
  // A redemption as the game sends it, through nginx, with the game's time-out.
  engine::HttpResponse Redeem(const std::string& code, const std::string& device) {
    const long long now = UnixNow();
    Body body = {{"sign", engine::Md5Hex(std::to_string(now) + server::DefaultKey())},
                 {"time", now},
                 {"deviceId", device},
                 {"cdk", code}};
    return engine::Http::Post(cluster_.url + "cdk", body.dump(), 3.0);
  }
  static int CodeOf(const engine::HttpResponse& r) {
    if (r.status != 200) return -1;
    Body reply = Body::parse(r.body, nullptr, false);
    return reply.is_object() ? reply.value("code", -1) : -1;
  }
  // The gift-code requests an instance answered, from its own counters.
  long long CdkAnsweredBy(int port) {
    RawReply page = RawExchange(port, "GET /metrics HTTP/1.1\r\nHost: x\r\n\r\n");
    long long n = 0;
    std::istringstream lines(page.body);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("dusktown_requests_total{path=\"/cdk\"", 0) == 0)
        n += std::atoll(line.substr(line.rfind(' ') + 1).c_str());
    return n;
  }
  int UsesOf(const std::string& code) {
    for (const auto& c : store_->ListCodes())
      if (c.code == code) return c.used;
    return -1;
  }

  Cluster cluster_;
  std::unique_ptr<server::Store> store_;
};

TEST_F(ServerCluster, OneSingleUseCodeAskedBy100DevicesOverAllInstancesPaysOnce) {
  AddCodes("ONCE", 1, 1);
  std::atomic<int> paid{0}, usedUp{0}, other{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 20; ++t)
    threads.emplace_back([&, t] {
      for (int d = 0; d < 5; ++d) {
        engine::HttpResponse r = Redeem("once", "dev-" + std::to_string(t * 5 + d));
        const int code = CodeOf(r);
        if (code == 1)
          ++paid;
        else if (code == 0 && Body::parse(r.body)["msg"] == "兑换码已被领完")
          ++usedUp;
        else
          ++other;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(usedUp, 99);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(UsesOf("ONCE"), 1);
  for (int port : cluster_.ports) EXPECT_GT(CdkAnsweredBy(port), 0) << "port " << port;
}

// Last in the suite: it leaves one instance dead. Redemptions of distinct codes go on while
// the first instance is killed; a client whose answer did not come asks again, as a player
// would. Every code is acknowledged once, paid once, and the rest of the cluster answers.
TEST_F(ServerCluster, ZKillingAnInstanceUnderLoadLosesNoAcknowledgedRedemption) {
  constexpr int kCodes = 300, kClients = 8, kKillAfter = 60;
  AddCodes("KILL", kCodes, 1);
  std::atomic<int> next{0}, done{0}, failures{0}, acknowledged{0};
  std::vector<int> answers(kCodes, 0);
  std::atomic<bool> killed{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kClients; ++t)
    threads.emplace_back([&] {
      for (int n = next++; n < kCodes; n = next++) {
        if (done >= kKillAfter && !killed.exchange(true)) ::kill(cluster_.pids[0], SIGKILL);
        const std::string code = "KILL" + std::to_string(n);
        for (int attempt = 0; attempt < 5; ++attempt) {
          engine::HttpResponse r = Redeem(code, "kill-dev-" + std::to_string(n));
          if (CodeOf(r) == 1) {
            ++answers[static_cast<std::size_t>(n)];
            ++acknowledged;
            break;
          }
          ++failures;
        }
        ++done;
      }
    });
  for (auto& t : threads) t.join();
  ASSERT_TRUE(killed);
  EXPECT_EQ(acknowledged, kCodes);
  EXPECT_LE(failures, kClients) << "only requests in flight at the kill may fail";
  for (int n = 0; n < kCodes; ++n) {
    EXPECT_EQ(answers[static_cast<std::size_t>(n)], 1) << n;
    EXPECT_EQ(UsesOf("KILL" + std::to_string(n)), 1) << n;
  }
  // The others go on answering through nginx.
  EXPECT_EQ(CodeOf(Redeem("KILL0", "kill-dev-0")), 1) << "asked again, answered again";
  EXPECT_EQ(UsesOf("KILL0"), 1);
}

// The game itself, unchanged, against the cluster's one address: the notice, a gift code
// through the launch panel, the report of the start button.
class ServerClusterGame : public FrontTest {
 protected:
  void SetUp() override {
    auto c = Cluster::FromEnvironment();
    if (!c) GTEST_SKIP() << "no cluster: run under scripts/serve-cluster 3";
    cluster_ = *c;
    FrontTest::SetUp();
    store_ = server::Store::Open(cluster_.db);
    engine().settings().Set("net.offline", "0");
    game::HttpClass::SetBase(cluster_.url);
    // The instances keep the real time; so does the game here, or its requests are stale.
    engine::Clock::UseReal();
  }
  Cluster cluster_;
  std::unique_ptr<server::Store> store_;
};

TEST_F(ServerClusterGame, TheLaunchPanelsNoticeGiftCodeAndReportWorkUnchanged) {
  store_->SetNotice({"集群", "多台服务器"});
  server::GiftCode code;
  code.code = "CLUSTERGIFT";
  code.award.money = 300;
  ASSERT_TRUE(store_->AddCode(code));
  const long long reportsBefore = store_->CountReports("trunelhero");
  Open<game::LoginPanel>();
  ASSERT_TRUE(Active("UILogin/TextBox/Affiche"));
  EXPECT_EQ(TextOf("UILogin/UINotice/Box/NoticeTitle"), "集群");
  ASSERT_TRUE(Click("UILogin/TextBox/Giftbag"));
  Get<engine::InputField>("UILogin/UILiBao/Bg/InputField")->SetText("clustergift");
  ASSERT_TRUE(Click("UILogin/UILiBao/Bg/BtnOKLiBao"));
  EXPECT_EQ(local().GetGameMoney(), 300);
  StepSeconds(1);
  ASSERT_TRUE(Click("UILogin/UIDuiHuan/Bg/BtnOKDuiHuan"));
  ASSERT_TRUE(Click("UILogin/TextBox/StartGame"));
  EXPECT_EQ(store_->CountReports("trunelhero"), reportsBefore + 1);
}

}  // namespace
}  // namespace dusk::test
