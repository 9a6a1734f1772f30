// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "OnlineFixture.h"
#include "data/LocalMgr.h"
#include "data/records/Agreement.h"
#include "frame/StartMgr.h"
#include "online/HttpClass.h"
#include "online/NetworkMgr.h"
#include "online/ServerReply.h"
#include "online/records/CdkHttpData.h"
#include "online/records/HttpNoticeData.h"
#include "platform/core/Clock.h"
#include "platform/device/Device.h"
#include "server/ServerCli.h"
#include "server/api/LocalGameServer.h"

namespace dusk::test {
namespace {

// The game's own client against dusktown-server on loopback, both with the build's key.
class ServerRoundTripTest : public OnlineFixture {
 protected:
  // The base class comes first because the database path is built from its data directory. The
  // path is kept in db_ so that a test can point the command line tool at the same file.
  void SetUp() override {
    OnlineFixture::SetUp();
    db_ = (dataDir() / "server.db").string();
    server_ = std::make_unique<LocalGameServer>(db_, server::DefaultKey());
  }
  // The server goes before the base class, since its database lies in the data directory which
  // that class manages.
  void TearDown() override {
    server_.reset();
    OnlineFixture::TearDown();
  }
  void Start() {
    StartGame({{"net.offline", "0"}, {"server.url", server_->base()}});
    server_->now = game::NetworkMgr::NewStamp().time;  // both clocks agree
  }

  // Returns nothing when the request fails or the text does not parse. The callback writes to a
  // local by reference and the result is read straight after HttpPost, so this relies on the
  // callback having run before HttpPost returns.
  std::optional<game::ServerReply> Ask(const std::string& url, const auto& record) {
    std::optional<game::ServerReply> reply;
    game::StartMgr::NetworkMgr()->HttpPost(url, &record, "POST",
                                           [&](bool ok, const std::string& text) {
                                             if (ok) reply = game::ServerReply::Parse(text);
                                           });
    return reply;
  }
  // Takes a new stamp per call, so a request made after the clock was moved carries the moved
  // time.
  game::CdkHttpData Code(const std::string& code) {
    auto stamp = game::NetworkMgr::NewStamp();
    return {stamp.sign, stamp.time, engine::Device::UniqueIdentifier(), code};
  }

  std::string db_;
  std::unique_ptr<LocalGameServer> server_;
};

TEST_F(ServerRoundTripTest, TheStartUpReportsReachTheServerOnceTheConsentIsGiven) {
  game::Agreement consent{1, 1};
  Start();
  EXPECT_EQ(server_->store().CountReports("user"), 0) << "no consent: no device report";
  // Consent is written to the store, which Restart keeps. The report belongs to start-up, so it
  // takes a second Start to send it, and that gives a count of 1.
  game::LocalMgr::GetInstance().SetStringClass("Agreement", consent);
  Restart();
  Start();
  ASSERT_EQ(server_->store().CountReports("user"), 1);
  auto stored = nlohmann::json::parse(server_->store().LastReports("user", 1).at(0));
  EXPECT_EQ(stored["deviceId"], engine::Device::UniqueIdentifier());
  EXPECT_TRUE(engine::Log::Contains("用户设备信息统计"));

  game::StartMgr::NetworkMgr()->OnRoleAndHeroNum();
  game::StartMgr::NetworkMgr()->OnGameClear(1, 0, 3, 10, 5, 80, 12, 2, 3);
  EXPECT_EQ(server_->store().CountReports("trunelhero"), 1);
  EXPECT_EQ(server_->store().CountReports("trunelgame"), 1);
}

TEST_F(ServerRoundTripTest, ANoticeAndAGiftCodeThatPaysOncePerDevice) {
  // The tool writes to the database file the running server already has open, so the notice and
  // the code must show up without restarting it.
  std::ostringstream out, err;
  ASSERT_EQ(server::RunServerCli(
                {"notice", "set", "--title", "公告", "--content", "欢迎", "--db", db_}, out, err),
            0);
  ASSERT_EQ(
      server::RunServerCli({"codes", "add", "WELCOME", "--money", "300", "--db", db_}, out, err),
      0);
  Start();
  game::HttpNoticeData notice;
  auto stamp = game::NetworkMgr::NewStamp();
  notice.sign = stamp.sign;
  notice.time = stamp.time;
  auto n = Ask(game::HttpClass::announce, notice);
  ASSERT_TRUE(n);
  EXPECT_EQ(n->data["title"], "公告");

  // The code was added as WELCOME; the lower-case spelling must find the same one.
  auto first = Ask(game::HttpClass::cdk, Code("welcome"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->code, 1);
  EXPECT_EQ(first->data["Award"][0]["Money"], 300);
  // Asked again by the same device (as after a lost answer): the same award, paid once.
  auto second = Ask(game::HttpClass::cdk, Code("WELCOME"));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->code, 1);
  EXPECT_EQ(second->data, first->data);
  // Two requests were answered with the award, yet the code counts one use, because the repeat
  // came from the same device.
  EXPECT_EQ(server_->store().ListCodes().at(0).used, 1);
}

TEST_F(ServerRoundTripTest, AStaleClockIsRefusedWithItsMessage) {
  Start();
  // Moved after Start has matched the clocks, so only the client's stamp falls 600 s behind. The
  // code ANY was never added, yet the reply speaks of the time: the stamp is checked before the
  // code.
  engine::Clock::Advance(-600);  // the device's clock is ten minutes slow
  auto reply = Ask(game::HttpClass::cdk, Code("ANY"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code, 0);
  EXPECT_EQ(reply->msg, "请求已过期，请校准设备时间");
}

}  // namespace
}  // namespace dusk::test
