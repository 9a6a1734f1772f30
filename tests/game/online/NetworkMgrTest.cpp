// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <thread>

#include "OnlineFixture.h"
#include "ScriptedServer.h"
#include "data/LocalMgr.h"
#include "data/records/Agreement.h"
#include "data/records/UserData.h"
#include "data/records/UserRoleData.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/Tools.h"
#include "online/HttpClass.h"
#include "online/NetworkMgr.h"
#include "online/records/HttpGameClear.h"
#include "online/records/HttpNoticeData.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/crypto/Md5.h"
#include "platform/render/Pixels.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace dusk::test {
namespace {

using game::NetworkMgr;

// The smallest reply accepted as a success: `code` is the number 1 and `data` an object. The same
// code sent as a string is dropped, as a later test shows.
const std::string kOk = R"({"code":1,"msg":"","data":{}})";

void ReplyWith(httplib::Response& res, int status, const std::string& body) {
  res.status = status;
  res.set_content(body, "application/json");
}

class NetworkMgrTest : public OnlineFixture {
 protected:
  // The game against a server on loopback, with the network on.
  void StartAgainst(const ScriptedServer& server) {
    // Both settings go in before the start because the launch panel sends its notice request on
    // its own. Tests therefore look at the last request or filter by path, rather than expecting
    // theirs to be the only one.
    StartGame({{"net.offline", "0"}, {"server.url", server.base()}});
  }
  NetworkMgr& net() { return *game::StartMgr::NetworkMgr(); }

  struct Answer {
    int calls = 0;
    bool ok = false;
    std::string text;
  };
  // The callback writes to the local `a` by reference, which works because HttpPost answers before
  // it returns. Tests rely on this too: they read the result without stepping a frame. If requests
  // became asynchronous, this helper would have to keep the Answer alive.
  Answer Post(const std::string& url) {
    Answer a;
    game::HttpNoticeData notice;
    net().HttpPost(url, &notice, "POST", [&](bool ok, const std::string& text) {
      ++a.calls;
      a.ok = ok;
      a.text = text;
    });
    return a;
  }
};

TEST_F(NetworkMgrTest, SignIsTheMd5OfTheTimeAndTheKeyIn32LowerHexDigits) {
  StartGame();
  const std::string key = engine().settings().Get("sign.key", "");
  // If the setting were missing, Get would hand back its empty fallback and the sign comparisons
  // below would still agree, so the length is asserted first.
  ASSERT_EQ(key.size(), 16u);
  auto hex32 = [](const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
  };
  // 4102444800 is larger than 2147483647, so it shows that a time beyond the signed 32-bit range
  // is signed like any other.
  for (const char* stamp : {"0", "1768471200", "4102444800", ""}) {
    std::string sign = game::Tools::UserMd5Post(stamp);
    EXPECT_TRUE(hex32(sign)) << sign;
    EXPECT_EQ(sign, engine::Md5Hex(std::string(stamp) + key));
  }
  auto s = NetworkMgr::NewStamp();
  // The time is rounded to the nearest second, not cut off: 100.6 becomes 101. The sign has to be
  // made from that same rounded number, or the two fields of a request would disagree.
  EXPECT_EQ(s.time, std::llround(engine::Clock::UnixSeconds()));
  EXPECT_EQ(s.sign, game::Tools::UserMd5Post(std::to_string(s.time)));
  EXPECT_FALSE(engine::Log::Contains(key)) << "the key must never reach the log";
}

TEST_F(NetworkMgrTest, AddressesAreTheBaseUrlWithTheSixPaths) {
  // The base is given without a closing slash and one is added, otherwise the port and the path
  // would run together as "9000announce". Other tests pass a base that already ends in a slash.
  StartGame({{"server.url", "http://example.test:9000"}});
  EXPECT_EQ(game::HttpClass::HTTP_T, "http://example.test:9000/");
  EXPECT_EQ(game::HttpClass::announce, "http://example.test:9000/announce");
  EXPECT_EQ(game::HttpClass::cdk, "http://example.test:9000/cdk");
  EXPECT_EQ(game::HttpClass::trunel, "http://example.test:9000/trunel");
  EXPECT_EQ(game::HttpClass::trunelhero, "http://example.test:9000/trunelhero");
  EXPECT_EQ(game::HttpClass::trunelgame, "http://example.test:9000/trunelgame");
  EXPECT_EQ(game::HttpClass::user, "http://example.test:9000/user");
}

TEST_F(NetworkMgrTest, WithTheNetworkOffNothingIsSent) {
  // The server would answer with a success, so a request that slipped out would show twice: in the
  // recorded requests and as ok = true.
  ScriptedServer server([](auto&, auto& res) { ReplyWith(res, 200, kOk); });
  StartGame({{"net.offline", "1"}, {"server.url", server.base()}});
  auto a = Post(game::HttpClass::announce);
  EXPECT_EQ(a.calls, 1);
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, "网络连接异常");
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(NetworkMgrTest, BodyIsTheRecordsJsonWithItsMembersInOrder) {
  ScriptedServer server([](auto&, auto& res) { ReplyWith(res, 200, kOk); });
  StartAgainst(server);
  // The nine arguments line up with the nine keys from "model" to "modelnum". They are all
  // different, so a swapped member shows: 3 is the second and belongs to "map", 17 is the seventh
  // and belongs to "killzom".
  net().OnGameClear(0, 3, 5, 40, 12, 230, 17, 2, 1);
  auto reqs = server.requests();
  ASSERT_FALSE(reqs.empty());
  const auto& r = reqs.back();
  EXPECT_EQ(r.path, "/trunelgame");
  // ordered_json keeps the members as they were sent. Plain nlohmann::json sorts its keys, which
  // would hide a change of order.
  auto j = nlohmann::ordered_json::parse(r.body);
  std::vector<std::string> keys;
  for (auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"sign", "time", "deviceId", "model", "map", "pnum", "bullet",
                                      "food", "money", "killzom", "day", "modelnum"}));
  long long t = j["time"];
  // Holds as long as the clock gives the same second here as when the report was stamped.
  EXPECT_EQ(t, NetworkMgr::NewStamp().time);
  EXPECT_EQ(j["sign"], game::Tools::UserMd5Post(std::to_string(t)));
  EXPECT_EQ(j["map"], 3);
  EXPECT_EQ(j["killzom"], 17);
  EXPECT_EQ(j["deviceId"].get<std::string>().size(), 32u);
  EXPECT_TRUE(engine::Log::Contains("关卡统计"));
  // No headers of the game's own: in particular no "Expect" that would stall a large body.
  EXPECT_EQ(r.headers.count("Expect"), 0u);
}

TEST_F(NetworkMgrTest, FailedRequestsGiveTheFailureTextAndTheStatus) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    int delayMs;
    std::string expectedEnd;
  };
  // The first case sends a valid success body, so the status alone must make it fail. The second
  // has 10 << 20 = 10485760 bytes and is given up although the server said 200, and the third
  // outlasts the time-out; both report status 0.
  std::vector<Case> cases = {
      {"status 500", 500, kOk, 0, ",http状态码:500"},
      {"10 MB reply", 200, std::string(10 << 20, 'x'), 0, ",http状态码:0"},
      {"no answer within 3 s", 200, kOk, 4500, ",http状态码:0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedServer server([&](auto&, auto& res) {
      if (c.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(c.delayMs));
      ReplyWith(res, c.status, c.body);
    });
    engine().settings().Set("net.offline", "0");
    game::HttpClass::SetBase(server.base());
    // Only the first case starts the game. Later ones keep it running and just point the addresses
    // at their own server, which listens at a new base.
    if (!game::StartMgr::NetworkMgr()) StartAgainst(server);
    // The launch panel's own request may have failed against the same server and logged the same
    // text, so the log is emptied after the start.
    engine::Log::Clear();
    auto start = std::chrono::steady_clock::now();
    auto a = Post(game::HttpClass::announce);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(a.calls, 1);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.text.rfind("下载失败", 0), 0u) << a.text;
    EXPECT_TRUE(a.text.ends_with(c.expectedEnd)) << a.text;
    // The log line is written with a full-width colon and the answer's text with a plain one, so
    // the two strings are not interchangeable.
    EXPECT_TRUE(engine::Log::Contains("http状态码：" + std::to_string(c.status == 500 ? 500 : 0)));
    // The bound lies between the 3 s time-out and the 4.5 s the slow server sleeps, so waiting for
    // the late reply would fail it.
    EXPECT_LT(took, 4.0) << "a request holds the frame for at most the 3 s time-out";
  }
}

TEST_F(NetworkMgrTest, ServerDownFailsAtOnceWithTheTransportsError) {
  StartGame({{"net.offline", "0"},
             {"server.url", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"}});
  auto a = Post(game::HttpClass::cdk);
  EXPECT_EQ(a.calls, 1);
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text.rfind("下载失败", 0), 0u);
  EXPECT_NE(a.text.find("onnect"), std::string::npos) << a.text;  // "Couldn't connect ..."
  EXPECT_TRUE(a.text.ends_with(",http状态码:0"));
}

TEST_F(NetworkMgrTest, ReportRepliesThatAreNotAnEnvelopeAreDropped) {
  // Each reply breaks at a different point: not JSON at all, a code that is a string, an array
  // instead of an object, and an object without a code. None may be logged as a success or shown
  // to the player.
  for (std::string body : {"<html>oops</html>", R"({"code":"1"})", "[1,2]", R"({"msg":"x"})"}) {
    SCOPED_TRACE(body);
    ScriptedServer server([&](auto&, auto& res) { ReplyWith(res, 200, body); });
    if (!game::StartMgr::NetworkMgr()) StartAgainst(server);
    game::HttpClass::SetBase(server.base());
    engine::Log::Clear();
    net().OnAdStatistics(2);
    net().OnRoleAndHeroNum();
    StepFrames(2);
    std::size_t reports = 0;  // the launch panel's notice request aside
    // The comparison adds 1 for a request to any other path and 0 for the notice.
    for (auto& r : server.requests()) reports += r.path != "/announce";
    EXPECT_EQ(reports, 2u);
    EXPECT_FALSE(engine::Log::Contains("广告统计"));
    EXPECT_FALSE(engine::Log::Contains("收集统计"));
    EXPECT_FALSE(TipsText());
  }
}

// A code of 0 is a well-formed refusal, unlike the broken replies that are dropped, so its message
// is passed on to the player.
TEST_F(NetworkMgrTest, AdStatisticsRefusedShowsTheServersMessage) {
  ScriptedServer server([](auto&, auto& res) { ReplyWith(res, 200, R"({"code":0,"msg":"x"})"); });
  StartAgainst(server);
  net().OnAdStatistics(4);
  StepFrames(2);
  EXPECT_EQ(TipsText(), "x");
  auto body = nlohmann::json::parse(server.requests().back().body);
  EXPECT_EQ(body["form"], "test");
  EXPECT_EQ(body["type"], 4);
  // The other reports only log the refusal.
  game::StartMgr::Inst->panelMgr->Pop();
  // Gives the popped box a frame to go, so a box found below could only come from the second
  // report.
  StepFrames(1);
  net().OnRoleAndHeroNum();
  StepFrames(2);
  EXPECT_FALSE(TipsText());
  EXPECT_TRUE(engine::Log::Contains("x"));
}

// A hostile or broken server may send any text as its message: the player gets a short, clean
// one that fits the message box (200,000 characters once made a picture of 1.4 GB spilling over
// the whole screen).
TEST_F(NetworkMgrTest, AServersLongMessageIsShortenedAndFitsTheMessageBox) {
  // The control characters come right after the first visible one, inside the part that survives
  // the shortening. At the far end they would be cut off anyway and prove nothing.
  std::string flood = "坏\x01\x1b[31m";
  for (int i = 0; i < 200000; ++i) flood += "坏";
  // The dump is compact and leaves the Chinese characters as UTF-8. The `replace` handler swaps
  // invalid bytes for a substitute where the default would throw.
  const std::string reply = nlohmann::json{{"code", 0}, {"msg", flood}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
  ScriptedServer server([reply](auto&, auto& res) { ReplyWith(res, 200, reply); });
  StartAgainst(server);
  net().OnAdStatistics(2);
  StepFrames(2);
  auto shown = TipsText();
  ASSERT_TRUE(shown);
  // Length counts characters, not bytes: the limit itself plus one for the ellipsis. The substr
  // calls below use 3 because both "坏" and "…" take three bytes in UTF-8.
  EXPECT_EQ(engine::utf8::Length(*shown), NetworkMgr::kMaxShownMessage + 1);
  EXPECT_EQ(shown->substr(0, 3), "坏");
  EXPECT_EQ(shown->find('\x1b'), std::string::npos) << "no control characters";
  EXPECT_EQ(shown->substr(shown->size() - 3), "…");

  auto& render = engine().Service<engine::RenderSystem>();
  ASSERT_TRUE(render.OpenOffscreen(1280, 720));
  // The text gets its texture when a frame is drawn, so the sizes below can be read only after
  // this.
  render.RenderFrame();
  engine::GameObject* canvas = game::StartMgr::Inst->gameObject()->FindChild("Canvas");
  // The message box was pushed last, so it is the canvas's last child.
  engine::GameObject* box = canvas->children().back()->FindPath("Box/Text");
  auto* text = box->GetComponent<engine::Text>();
  auto* rect = engine::RectTransform::Of(box);
  ASSERT_TRUE(text && rect && text->mainTexture());
  // Layout units are based on a height of 1080, so at 720 pixels one unit is two thirds of a pixel
  // and a rect 300 units high may hold a picture of 200 pixels.
  const float pixelsPerUnit = static_cast<float>(engine::Screen::height()) / 1080.f;
  EXPECT_LE(text->mainTexture()->height(), rect->rect().height * pixelsPerUnit + 1)
      << "the message stays inside its box";
  // The lower bound catches the opposite mistake: a message cut or shrunk so far that it no longer
  // fills the width of its box.
  EXPECT_GE(text->mainTexture()->width(), rect->rect().width * pixelsPerUnit * 0.8f);
}

TEST_F(NetworkMgrTest, HeroAndRoleTextsFollowTheTables) {
  ScriptedServer server([](auto&, auto& res) { ReplyWith(res, 200, kOk); });
  StartAgainst(server);
  EXPECT_EQ(NetworkMgr::HeroText(), "");
  EXPECT_EQ(NetworkMgr::RoleText(), "");
  net().OnRoleAndHeroNum();
  auto first = nlohmann::json::parse(server.requests().back().body);
  EXPECT_EQ(first["hero"], "");
  EXPECT_EQ(first["role"], "");

  auto& local = game::LocalMgr::GetInstance();
  game::UserData h3;
  h3.ID = 10003;
  h3.Level = 2;
  game::UserData h1;
  h1.ID = 10001;
  // Stored in the opposite order to the table, so the expected text can only come from walking the
  // hero table and not from the order of saving.
  local.SetStringClass("10003", h3);
  local.SetStringClass("10001", h1);
  game::UserRoleData kept;
  kept.ID = 1005;
  kept.RoleNum = 3;
  game::UserRoleData none;  // only in the squad: does not count
  none.ID = 1002;
  local.SetStringClass("1005", kept);
  local.SetStringClass("1002", none);
  // A hero counts as soon as a record exists, even at level 0, whereas a role whose RoleNum was
  // left at its default is skipped.
  EXPECT_EQ(NetworkMgr::HeroText(), "10001:0,10003:2");  // the hero table lists 10001 first
  EXPECT_EQ(NetworkMgr::RoleText(), "1005:3");
}

TEST_F(NetworkMgrTest, DeviceReportWaitsForThePrivacyConsentAndKeepsIdentifiersOutOfTheLog) {
  ScriptedServer server([](auto&, auto& res) { ReplyWith(res, 200, kOk); });
  StartAgainst(server);
  // Counts only the device reports, since the launch sends other requests to the same server.
  auto sent = [&] {
    int n = 0;
    for (auto& r : server.requests()) n += r.path == "/user";
    return n;
  };
  EXPECT_EQ(sent(), 0) << "no consent yet: the start-up sends no device report";
  game::Agreement consent{1, 1};
  game::LocalMgr::GetInstance().SetStringClass("Agreement", consent);
  // Called by hand because the start-up has already passed without consent. The check is made on
  // each call, so the report goes out now without a restart.
  net().OnUserDeviceInfo();
  ASSERT_EQ(sent(), 1);
  auto body = nlohmann::ordered_json::parse(server.requests().back().body);
  std::vector<std::string> keys;
  for (auto& [k, v] : body.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"sign", "time", "deviceId", "imei", "osType",
                                            "osVersion", "language", "androidId", "screenWidth",
                                            "screenHeight", "deviceModel", "deviceBrand", "ip",
                                            "connectionType", "operatorType", "mac"}));
  // The member is sent as JSON null, not left out, so the list of keys stays the same.
  EXPECT_TRUE(body["ip"].is_null());
  EXPECT_EQ(body["osType"], 1);
  std::string id = body["deviceId"];
  EXPECT_EQ(id.size(), 32u);
  EXPECT_TRUE(engine::Log::Contains("用户设备信息统计"));
  EXPECT_FALSE(engine::Log::Contains(id));
  std::string mac = body["mac"];
  // The device may give no address, so the log is searched only when there is one to look for.
  if (!mac.empty()) {
    EXPECT_FALSE(engine::Log::Contains(mac));
  }
  // The identifier is kept per install.
  net().OnUserDeviceInfo();
  // The second report must carry the identifier of the first, so it has to be stored and not made
  // anew for each request.
  EXPECT_EQ(nlohmann::json::parse(server.requests().back().body)["deviceId"], id);
}

}  // namespace
}  // namespace dusk::test
