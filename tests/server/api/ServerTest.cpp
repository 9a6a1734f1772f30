// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "LocalGameServer.h"
#include "platform/crypto/Md5.h"
#include "platform/net/Http.h"
#include "server/GameServer.h"
#include "server/ServerCli.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using Body = nlohmann::ordered_json;
// Both sides share this key: SetUp gives it to the server and Signed hashes it into each request,
// so a different value on one side would make every signed request fail.
constexpr const char* kKey = kTestServerKey;

// The same server tests run against each backend.
class ServerTest : public ::testing::TestWithParam<std::string> {
 protected:
  // Each step feeds the next: the directory goes into the store spec, and the spec's string into
  // the server. A skip or failure here returns early with server_ still null; gtest then leaves
  // out the test body but still runs TearDown.
  void SetUp() override {
    dir_ = MakeTempDir("server");
    spec_ = std::make_unique<TestStoreSpec>(GetParam(), dir_.string());
    // An empty spec means there is no store to test against. With an error text the backend was
    // configured but cannot be used, which must fail; without one it was simply not set up, which
    // only skips.
    if (spec_->spec().empty()) {
      if (!spec_->error.empty()) FAIL() << "PostgreSQL is set up but unusable: " << spec_->error;
      GTEST_SKIP() << "set DUSK_TEST_POSTGRES=postgresql://... to run the PostgreSQL backend";
    }
    server_ = std::make_unique<LocalGameServer>(spec_->spec(), kKey);
  }
  // Undoes SetUp in reverse, so the server is gone before the spec it was opened from, and the
  // directory is removed last. Resetting a null server_ after a skip does nothing.
  void TearDown() override {
    server_.reset();
    spec_.reset();
    std::filesystem::remove_all(dir_);
  }

  // An admin command against this test's store.
  int Admin(std::vector<std::string> args, std::string* out = nullptr) {
    // The store is appended here, so callers pass only the command itself. The command opens the
    // store through the same spec as the running server, not through server_.
    args.push_back("--db");
    args.push_back(spec_->spec());
    std::ostringstream o, e;
    int rc = server::RunServerCli(args, o, e);
    // Both streams go into one string, replacing what it held, so a test can search for a message
    // without knowing which stream carried it.
    if (out) *out = o.str() + e.str();
    return rc;
  }

  // A report as the game sends it.
  static Body SoundReport(const std::string& path) {
    // Each branch is a report the server accepts; the refusal tests spoil one member of it at a
    // time. A path not named here gets the "user" report at the end.
    if (path == "trunel") return {{"form", "test"}, {"type", 2}};
    if (path == "trunelhero")
      return {{"deviceId", "dev-1"}, {"hero", "10003:2,10001:0"}, {"role", "1000:3"}};
    if (path == "trunelgame")
      return {{"deviceId", "dev-1"}, {"model", 0},   {"map", 1},      {"pnum", 4}, {"bullet", 30},
              {"food", 12},          {"money", 250}, {"killzom", 17}, {"day", 2},  {"modelnum", 1}};
    return {{"deviceId", "dev-1"},    {"imei", nullptr},       {"osType", 1},
            {"osVersion", "Linux 6"}, {"language", "Chinese"}, {"androidId", ""},
            {"screenWidth", 1280},    {"screenHeight", 720},   {"deviceModel", "PC"},
            {"deviceBrand", "Dusk"},  {"ip", nullptr},         {"connectionType", 2},
            {"operatorType", 1},      {"mac", "a1b2c3"}};
  }

  // The sign is the MD5 of the decimal time directly followed by the key, so time 1000 hashes
  // "1000" + kKey. The body is not part of the hash, so tests can alter any other member without
  // spoiling the sign. Members of body are copied last and would replace a sign or time of the
  // same name.
  Body Signed(Body body, long long time) {
    Body j;
    j["sign"] = engine::Md5Hex(std::to_string(time) + kKey);
    j["time"] = time;
    for (auto& [k, v] : body.items()) j[k] = v;
    return j;
  }
  // Signs with the server's own clock, so the request has no age whatever the real time is.
  Body Signed(Body body) { return Signed(std::move(body), server_->now); }

  // Sends the text as it stands, unsigned and unchecked, for bodies that are not valid JSON or
  // whose HTTP status matters.
  engine::HttpResponse Raw(const std::string& path, const std::string& body) {
    return engine::Http::Post(server_->base() + path, body, 3.0);
  }
  // Expects status 200 even for refusals, since the server reports those in "code" and "msg".
  // Parsing with exceptions off yields a discarded value for a reply that is not JSON, instead of
  // throwing.
  Body Post(const std::string& path, const Body& body) {
    auto r = Raw(path, body.dump());
    EXPECT_EQ(r.status, 200) << r.error;
    return Body::parse(r.body, nullptr, false);
  }
  // The code is sent exactly as given, so trimming and case folding are left to the server.
  Body Redeem(const std::string& code, const std::string& device) {
    return Post("cdk", Signed({{"deviceId", device}, {"cdk", code}}));
  }

  std::filesystem::path dir_;
  std::unique_ptr<TestStoreSpec> spec_;
  std::unique_ptr<LocalGameServer> server_;
};

TEST_P(ServerTest, SignedReportsAreStoredAndTheNoticeIsServed) {
  for (const char* path : {"user", "trunelhero", "trunelgame", "trunel"}) {
    Body reply = Post(path, Signed(SoundReport(path)));
    EXPECT_EQ(reply["code"], 1) << path << " " << reply.dump();
    // A count of exactly 1 shows that reports are kept apart by path, and needs a store that
    // starts empty for each test.
    EXPECT_EQ(server_->store().CountReports(path), 1) << path;
  }
  auto stored = Body::parse(server_->store().LastReports("trunelhero", 1).at(0));
  EXPECT_EQ(stored["hero"], "10003:2,10001:0");

  // With no notice set the request still succeeds, with an empty title.
  Body empty = Post("announce", Signed({{"id", 1}}));
  EXPECT_EQ(empty["code"], 1);
  EXPECT_EQ(empty["data"]["title"], "");
  // The notice is set through the admin command while the server is running, so the next announce
  // must pick it up without a restart.
  ASSERT_EQ(Admin({"notice", "set", "--title", "公告", "--content", "今晚丧尸潮来袭"}), 0);
  Body notice = Post("announce", Signed({{"id", 1}}));
  EXPECT_EQ(notice["data"]["title"], "公告");
  EXPECT_EQ(notice["data"]["content"], "今晚丧尸潮来袭");
}

TEST_P(ServerTest, RequestsWithABadOrStaleSignAreRefusedWithAMessage) {
  long long now = server_->now;
  struct Case {
    const char* name;
    Body body;
    std::string msg;
  };
  // The time is right and only the key differs, so the refusal can come from nothing but the sign.
  Body wrongKey = {{"sign", engine::Md5Hex(std::to_string(now) + "another-key")}, {"time", now}};
  Body noSign = {{"time", now}};
  // The sign matches this time; only the type of "time" is wrong. It gets the same message as a
  // missing sign.
  Body textTime = {{"sign", engine::Md5Hex(std::to_string(now) + kKey)},
                   {"time", std::to_string(now)}};
  std::vector<Case> cases = {
      {"wrong key", wrongKey, "签名错误"},
      {"upper-case sign",
       Body{{"sign",
             [&] {
               // The correct digest in capitals is refused, so the comparison is case-sensitive.
               std::string s = engine::Md5Hex(std::to_string(now) + kKey);
               for (char& c : s) c = static_cast<char>(std::toupper(c));
               return s;
             }()},
            {"time", now}},
       "签名错误"},
      {"no sign", noSign, "请求缺少签名"},
      {"time as text", textTime, "请求缺少签名"},
      {"301 s old", Signed({}, now - 301), "请求已过期，请校准设备时间"},
      {"301 s ahead", Signed({}, now + 301), "请求已过期，请校准设备时间"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Body body = c.body;
    // Adds a complete, valid report, so each refusal is due to the sign or time and not to a
    // missing member.
    body.update(SoundReport("user"));
    Body reply = Post("user", body);
    EXPECT_EQ(reply["code"], 0);
    EXPECT_EQ(reply["msg"], c.msg);
  }
  EXPECT_EQ(server_->store().CountReports("user"), 0);
  // Together with the 301 s cases this pins the limit: an age of 300 s passes and 301 s does not.
  // It comes after the count check because it stores a report.
  EXPECT_EQ(Post("user", Signed(SoundReport("user"), now - 300))["code"], 1)
      << "five minutes off still counts";
}

TEST_P(ServerTest, MalformedAndOversizedBodiesAreRefusedWithoutHarm) {
  // Covers empty and truncated text as well as valid JSON that is not an object; all get the same
  // message.
  for (std::string body : {"", "{", "not json", "[1,2,3]", "\"text\"", "{\"time\":"}) {
    SCOPED_TRACE(body);
    auto r = Raw("user", body);
    EXPECT_EQ(r.status, 200);
    auto reply = Body::parse(r.body);
    EXPECT_EQ(reply["code"], 0);
    EXPECT_EQ(reply["msg"], "请求格式错误");
  }
  // 10 << 20 is 10,485,760 characters, 160 times the 64 KB limit. The body is correctly signed, so
  // only its size can cause the refusal.
  std::string big = Signed({{"deviceId", std::string(10 << 20, 'x')}}).dump();
  auto r = Raw("user", big);
  EXPECT_EQ(r.status, 413) << "a body over 64 KB is refused before it is read";
  EXPECT_EQ(server_->store().CountReports("user"), 0);
  EXPECT_EQ(Post("user", Signed(SoundReport("user")))["code"], 1) << "and the server goes on";
}

TEST_P(ServerTest, ReportsLackingAMemberOrHoldingWhatTheGameCannotSendAreRefused) {
  // The member named here is the one spoiled and also the one the refusal must name.
  struct Case {
    const char* path;
    const char* member;
    std::optional<Body> value;  // none: the member is left out
  };
  // Each row breaks one member of a valid report. For example, type 5 turns the "trunel" report
  // into form "test", type 5, and the answer must end in "type". Body(nullptr) sends the member as
  // null, while std::nullopt leaves it out.
  const std::vector<Case> cases = {
      {"trunel", "type", Body(0)},
      {"trunel", "type", Body(5)},
      {"trunel", "type", Body("2")},
      {"trunel", "type", Body(2.5)},
      {"trunel", "form", std::nullopt},
      {"trunel", "form", Body(3)},
      {"trunelgame", "money", Body(-1)},
      {"trunelgame", "money", Body(1e30)},
      {"trunelgame", "money", Body(10000000)},
      {"trunelgame", "model", Body(4)},
      {"trunelgame", "pnum", Body("x")},
      {"trunelgame", "killzom", Body(-3)},
      {"trunelgame", "day", std::nullopt},
      {"trunelgame", "deviceId", Body(5)},
      {"trunelhero", "hero", Body("10001:a")},
      {"trunelhero", "hero", Body("10001")},
      {"trunelhero", "hero", Body("7:1")},
      {"trunelhero", "hero", Body("10001:1,")},
      {"trunelhero", "role", Body(7)},
      {"trunelhero", "role", std::nullopt},
      {"user", "screenWidth", Body(-1)},
      {"user", "connectionType", Body(3)},
      {"user", "imei", Body(5)},
      {"user", "mac", std::nullopt},
      {"user", "osType", Body(1.5)},
      {"user", "deviceId", Body(nullptr)},
  };
  for (const Case& c : cases) {
    Body report = SoundReport(c.path);
    if (c.value)
      report[c.member] = *c.value;
    else
      report.erase(c.member);
    SCOPED_TRACE(std::string(c.path) + " " + report.dump());
    Body reply = Post(c.path, Signed(report));
    EXPECT_EQ(reply["code"], 0);
    EXPECT_EQ(reply["msg"], std::string("上报数据有误: ") + c.member);
  }
  for (const char* path : {"user", "trunelhero", "trunelgame", "trunel"})
    EXPECT_EQ(server_->store().CountReports(path), 0) << path;
  // Empty holdings, a null IMEI and members the game may add later are fine.
  Body hero = SoundReport("trunelhero");
  // An empty list is valid, although an entry without its count, such as "10001", is refused
  // above.
  hero["hero"] = "";
  hero["role"] = "";
  hero["later"] = true;
  EXPECT_EQ(Post("trunelhero", Signed(hero))["code"], 1);
}

TEST_P(ServerTest, AGiftCodePaysOncePerDevice) {
  ASSERT_EQ(Admin({"codes", "add", "Dusk2026", "--money", "500", "--ten", "2", "--hero", "10002",
                   "--role", "1007", "--fragments", "1005:30", "--uses", "2"}),
            0);
  Body first = Redeem(" dusk2026 ", "dev-a");  // typed in lower case with spaces
  ASSERT_EQ(first["code"], 1) << first.dump();
  EXPECT_EQ(first["data"]["Type"], 1);
  const Body& award = first["data"]["Award"];
  // The award has seven fixed places: money first, the ten-draw cards last, and the items between
  // them in the order hero, role, fragments. HeroNum tells them apart: 0 for a whole hero or role,
  // 30 for that many fragments, -1 for an unused place.
  ASSERT_EQ(award.size(), 7u);
  EXPECT_EQ(award[0]["Money"], 500);
  EXPECT_EQ(award[6]["Card"], 2);
  EXPECT_EQ(award[1], (Body{{"HeroId", 10002}, {"HeroNum", 0}}));
  EXPECT_EQ(award[2], (Body{{"HeroId", 1007}, {"HeroNum", 0}}));
  EXPECT_EQ(award[3], (Body{{"HeroId", 1005}, {"HeroNum", 30}}));
  EXPECT_EQ(award[4]["HeroNum"], -1) << "unused places are skipped by the game";

  // The same device asking again (its first answer was lost) gets the same award, and pays
  // for no second use: one use is left for another device.
  Body again = Redeem("DUSK2026", "dev-a");
  EXPECT_EQ(again, first);
  // Uses so far: dev-a took the first and its repeat took none, so dev-b gets the second and dev-c
  // finds the code used up.
  EXPECT_EQ(Redeem("DUSK2026", "dev-b")["code"], 1);
  EXPECT_EQ(Redeem("DUSK2026", "dev-c")["msg"], "兑换码已被领完");
  EXPECT_EQ(Redeem("DUSK2026", "dev-b")["code"], 1) << "a used-up code still answers its payers";
  EXPECT_EQ(Redeem("NOSUCHCODE", "dev-a")["msg"], "兑换码不存在");
  EXPECT_EQ(Redeem("DUSK2026", "")["msg"], "缺少设备标识");

  std::string listed;
  ASSERT_EQ(Admin({"codes", "list"}, &listed), 0);
  EXPECT_NE(listed.find("DUSK2026"), std::string::npos);
  // Five requests with this code came from named devices, yet only two uses are counted.
  EXPECT_NE(listed.find("used 2/2"), std::string::npos) << listed;
}

// Guessing codes: ten unknown codes within a minute from one device, or from one address,
// block its redemptions for a minute, good codes too.
TEST_P(ServerTest, TenRefusedCodesWithinAMinuteBlockTheDeviceOrAddressForAMinute) {
  ASSERT_EQ(Admin({"codes", "add", "GOOD", "--money", "5"}), 0);
  ASSERT_EQ(Admin({"codes", "add", "GONE", "--money", "5", "--expires", "2026-01-01"}), 0);
  // The lambda below reads this variable by reference, so adding to it moves the clock of the game
  // server under test. It must outlive that server.
  long long now = server_->now;
  server::GameServer::Options o;
  o.key = kKey;
  o.now = [&now] { return now; };
  // A second game server on the same store, called directly without a socket. That lets each
  // request name its own sender address, which real loopback connections could not.
  server::GameServer game(server_->store(), o);
  auto redeem = [&](const std::string& code, const std::string& device, const std::string& from) {
    // Signed with the moving clock, so requests stay fresh after the test jumps ahead.
    Body body = Signed({{"deviceId", device}, {"cdk", code}}, now);
    return Body::parse(game.Handle({"POST", "/cdk", body.dump(), from}).body);
  };
  const std::string blocked = "兑换码错误次数过多，请一分钟后再试";

  // One device trying from ten addresses: the device is blocked, not the addresses.
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(redeem("GUESS" + std::to_string(i), "dev-g", "10.0.0." + std::to_string(i))["msg"],
              "兑换码不存在");
  // A code that is over is no guess.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(redeem("GONE", "dev-g", "10.0.0.9")["msg"], "兑换码已过期");
  // Nine unknown codes plus this one make ten. Had the 20 expired tries counted, the device would
  // have been blocked during that loop.
  EXPECT_EQ(redeem("GOOD2", "dev-g", "10.0.0.9")["msg"], "兑换码不存在") << "the tenth";
  // The address is new, so only the device can be the reason for the block.
  EXPECT_EQ(redeem("GOOD", "dev-g", "10.0.1.1")["msg"], blocked);
  EXPECT_EQ(redeem("GOOD", "dev-other", "10.0.0.1")["code"], 1);

  // Ten devices from one address: the address is blocked, for every device.
  for (int i = 0; i < 10; ++i) redeem("NOPE", "dev-" + std::to_string(i), "10.9.9.9");
  EXPECT_EQ(redeem("GOOD", "dev-new", "10.9.9.9")["msg"], blocked);
  // The same device gets through from another address, so being turned away at a blocked address
  // does not block the device.
  EXPECT_EQ(redeem("GOOD", "dev-new", "10.9.9.8")["code"], 1);

  // A minute later both may redeem again.
  now += server::GameServer::kGuessBlock - 1;
  // The clock has not moved since the blocks began, so one second of them is left here. One second
  // later exactly kGuessBlock has passed and the block is over; this refused try did not extend
  // it.
  EXPECT_EQ(redeem("GOOD", "dev-new2", "10.9.9.9")["msg"], blocked) << "still within the minute";
  now += 1;
  // Checks both at once: the blocked device asking from the blocked address.
  EXPECT_EQ(redeem("GOOD", "dev-g", "10.9.9.9")["code"], 1);

  // Nine refusals, then more than a minute: the count starts again.
  for (int i = 0; i < 9; ++i) redeem("NOPE", "dev-slow", "10.7.7." + std::to_string(i));
  // Goes just past the window, so the next refusal counts as the first of a new one. If the nine
  // were still counted it would be the tenth, and the good code would be refused.
  now += server::GameServer::kGuessWindow + 1;
  redeem("NOPE", "dev-slow", "10.7.7.9");
  EXPECT_EQ(redeem("GOOD", "dev-slow", "10.7.7.10")["code"], 1);
}

TEST_P(ServerTest, AdsRemovedAndExpiredCodes) {
  ASSERT_EQ(Admin({"codes", "add", "NOADS", "--no-ads"}), 0);
  Body ads = Redeem("noads", "dev-a");
  EXPECT_EQ(ads["code"], 1);
  // The whole data object is compared, so an ads-removed code carries no Award.
  EXPECT_EQ(ads["data"], (Body{{"Type", 64}}));
  ASSERT_EQ(Admin({"codes", "add", "OLD", "--money", "10", "--expires", "2026-01-15"}), 0);
  EXPECT_EQ(Redeem("OLD", "dev-a")["msg"], "兑换码已过期");  // the clock is 10:00 that day
  // One second after the test clock, so the code is still valid. A bare date, as in OLD, counts
  // from the start of that day and is already over at 10:00.
  ASSERT_EQ(Admin({"codes", "add", "LATER", "--money", "10", "--expires", "2026-01-15T10:00:01"}),
            0);
  EXPECT_EQ(Redeem("LATER", "dev-a")["code"], 1);
}

TEST_P(ServerTest, AdminRefusesCodesThatPayNothingOrExistAlready) {
  std::string out;
  // Exit code 2 stands for arguments that make no valid code; 1, further down, for a valid code
  // that the store already holds.
  EXPECT_EQ(Admin({"codes", "add", "EMPTY"}, &out), 2);
  EXPECT_NE(out.find("pays nothing"), std::string::npos);
  EXPECT_EQ(Admin({"codes", "add", "BAD", "--hero", "1005"}, &out), 2);
  EXPECT_EQ(Admin({"codes", "add", "BAD", "--fragments", "1005"}, &out), 2);
  EXPECT_EQ(Admin({"codes", "add", "BAD", "--money", "-5"}, &out), 2);
  // An ads-removed code cannot pay anything else as well.
  EXPECT_EQ(Admin({"codes", "add", "BAD", "--no-ads", "--money", "5"}, &out), 2);
  EXPECT_EQ(Admin({"codes", "add", "BAD", "--money", "5", "--expires", "soon"}, &out), 2);
  EXPECT_EQ(Admin({"codes", "add", "TWICE", "--money", "5"}), 0);
  // Codes are compared without regard to case, so this is the same code as TWICE.
  EXPECT_EQ(Admin({"codes", "add", "twice", "--money", "9"}, &out), 1);
  EXPECT_NE(out.find("exists already"), std::string::npos);
}

TEST_P(ServerTest, CodesAreImportedFromACsvFileWholeOrNotAtAll) {
  auto csv = [&](const std::string& name, const std::string& text) {
    std::string path = (dir_ / name).string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // import opens the file. A repeated name overwrites the earlier file.
    std::ofstream(path) << text;
    return path;
  };
  std::string many = "code,money,ten,items,uses,expires\n";
  for (int i = 0; i < 10000; ++i) many += "SPRING" + std::to_string(i) + ",10,,,1,\n";
  // Mixes a CRLF ending, a comment, a blank line and empty columns. Only the two codes count, so
  // with the 10,000 above the total is 10002; the header, comment and blank line add nothing.
  many += "hero2,,1,10002 1007 1005:30,0,2027-01-01T12:00:00\r\n# a comment\n\nnoads1,,,noads,,\n";
  std::string out;
  ASSERT_EQ(Admin({"codes", "import", csv("many.csv", many)}, &out), 0) << out;
  EXPECT_NE(out.find("imported 10002 codes"), std::string::npos) << out;
  EXPECT_EQ(Redeem("spring9999", "dev-a")["data"]["Award"][0]["Money"], 10);
  Body hero = Redeem("HERO2", "dev-a");
  // The items column fills the same places as the options of "codes add": 10002 in place 1, 1007
  // in 2, and 1005:30 in 3.
  EXPECT_EQ(hero["data"]["Award"][1], (Body{{"HeroId", 10002}, {"HeroNum", 0}}));
  EXPECT_EQ(hero["data"]["Award"][3], (Body{{"HeroId", 1005}, {"HeroNum", 30}}));
  EXPECT_EQ(Redeem("NOADS1", "dev-a")["data"], (Body{{"Type", 64}}));

  struct Bad {
    std::string text;
    const char* says;
  };
  // Most rows put a good line before the bad one, so an import that stopped halfway would leave A1
  // behind. Reported line numbers include the header, which is optional. The last row relies on
  // SPRING7 from the large import above.
  const std::vector<Bad> bad = {
      {"A1,5,,,,\nA2,-5,,,,\n", "line 2: money"},
      {"A1,5,,,,\nA2,5,,,\n", "line 2: wants 6 columns"},
      {"code,money,ten,items,uses,expires\nA1,5,,,,\nA 2,5,,,,\n", "line 3: the code"},
      {"A1,5,,,,\nA2,5,,1005:0,,\n", "line 2: the item 1005:0"},
      {"A1,5,,,,\nA2,5,,noads,,\n", "line 2: an ads-removed code"},
      {"A1,,,,,\n", "line 1: the code pays nothing"},
      {"A1,5,,,,soon\n", "line 1: expires"},
      {"A1,5,,,,\na1,5,,,,\n", "line 2: the code A1 is on line 1 already"},
      {"A1,5,,,,\nSPRING7,5,,,,\n", "line 2: the code SPRING7 exists already"},
  };
  // Taken after the successful import, so an equal count at the end shows that none of the bad
  // files added a code.
  const std::size_t before = server_->store().ListCodes().size();
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.text);
    EXPECT_EQ(Admin({"codes", "import", csv("bad.csv", b.text)}, &out), 1);
    EXPECT_NE(out.find(b.says), std::string::npos) << out;
    EXPECT_NE(out.find("nothing imported"), std::string::npos) << out;
  }
  EXPECT_EQ(server_->store().ListCodes().size(), before);
}

TEST_P(ServerTest, ServerProcessesSharingTheStorePayACodeOnlyOnce) {
  ASSERT_EQ(Admin({"codes", "add", "RUSH", "--money", "100"}), 0);
  // Each thread is its own "process" with its own store connection.
  std::atomic<int> paid{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 6; ++i)
    threads.emplace_back([&] {
      // Each thread opens the store for itself, so no lock inside one process can keep the six
      // apart; the single payment has to be enforced through the shared store.
      auto store = server::Store::Open(spec_->spec());
      server::GiftAward award;
      // Only the call that records the payment may return Ok. The other five ask for the same
      // device and must get a different result, even though a repeat over HTTP is answered with
      // the same award.
      if (store->Redeem("RUSH", "same-device", server_->now, award) == server::RedeemResult::Ok)
        ++paid;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(paid, 1);
}

// Runs every test above once per backend. The value reaches SetUp through GetParam and also serves
// as the test name's suffix, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Backends, ServerTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace dusk::test
