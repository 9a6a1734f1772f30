// SPDX-License-Identifier: MIT
#include "server/GameServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/crypto/Md5.h"

namespace server {
namespace {

using Json = nlohmann::ordered_json;

// Handle refuses a path missing from this list, and Attach registers its own list of routes, so a
// new kind of report has to be added to both.
constexpr const char* kReports[] = {"trunel", "trunelhero", "trunelgame", "user"};
constexpr std::size_t kMaxDeviceId = 128;
constexpr std::size_t kMaxCode = 64;

// Compares without an early exit, so the time taken says nothing about the right sign.
bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // Gathers the differing bits of all positions; it ends at 0 only if every byte matched.
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

std::string Normalise(std::string code) {
  // The unsigned parameter matters: std::isspace is undefined for negative values, which bytes of
  // non-ASCII text can have as plain char.
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  code.erase(code.begin(), std::find_if(code.begin(), code.end(), notSpace));
  // base() of the reverse iterator points just past the last non-space character, so only the tail
  // goes. " ab1 " ends as "AB1"; a blank text is already empty here and stays so.
  code.erase(std::find_if(code.rbegin(), code.rend(), notSpace).base(), code.end());
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return code;
}

std::string Envelope(int code, const std::string& msg, const Json& data) {
  Json j;
  j["code"] = code;
  j["msg"] = msg;
  j["data"] = data;
  return j.dump();
}

// The award in the game's layout: Award[0] money, Award[1..5] heroes and roles, Award[6] the
// ten-draws, further heroes and roles after it. Unused places hold a count of -1, which the
// game skips.
Json AwardData(const GiftAward& award) {
  Json data;
  data["Type"] = award.type;
  // This type carries no "Award" list at all, so money or items set beside it would not reach the
  // game.
  if (award.type == GiftAward::kAdsRemoved) return data;
  Json list = Json::array();
  list.push_back({{"Money", award.money}});
  std::size_t next = 0;
  // Each call takes the next item, or the filler once they run out. Two items fill places 1 and 2
  // and leave fillers in 3 to 5; seven fill 1 to 5 and, after the card entry, 7 and 8.
  auto item = [&] {
    if (next >= award.items.size()) return Json{{"HeroId", 0}, {"HeroNum", -1}};
    auto [id, count] = award.items[next++];
    return Json{{"HeroId", id}, {"HeroNum", count}};
  };
  for (int i = 1; i <= 5; ++i) list.push_back(item());
  list.push_back({{"Card", award.ten}});
  while (next < award.items.size()) list.push_back(item());
  data["Award"] = list;
  return data;
}

}  // namespace

GameServer::GameServer(Store& store, Options options)
    : store_(store), options_(std::move(options)) {
  if (!options_.now)
    options_.now = [] {
      return std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::system_clock::now().time_since_epoch())
          .count();
    };
  // Calling an empty std::function throws, so a do-nothing log lets the other methods call it
  // without a test.
  if (!options_.log) options_.log = [](const std::string&) {};
}

std::string GameServer::Reply(int code, const std::string& msg) {
  return Envelope(code, msg, Json::object());
}

std::string GameServer::Handle(const std::string& path, const std::string& body) {
  bool known = path == "announce" || path == "cdk" ||
               std::find(std::begin(kReports), std::end(kReports), path) != std::end(kReports);
  if (!known) return Reply(0, "未知的请求");
  // With exceptions turned off, broken JSON comes back as a discarded value and gets an ordinary
  // refusal.
  auto j = Json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return Reply(0, "请求格式错误");
  auto time = j.find("time");
  auto sign = j.find("sign");
  if (time == j.end() || !time->is_number_integer() || sign == j.end() || !sign->is_string())
    return Reply(0, "请求缺少签名");
  long long stamp = time->get<long long>();
  // The signed text is the time in decimal followed directly by the key: time 1700000000 and key
  // "k" give the MD5 of "1700000000k".
  if (!SameText(sign->get<std::string>(), engine::Md5Hex(std::to_string(stamp) + options_.key)))
    return Reply(0, "签名错误");
  long long now = options_.now();
  // Both ends are inclusive: a stamp exactly 300 seconds off still passes, 301 does not.
  if (stamp > now + kMaxClockSkew || stamp < now - kMaxClockSkew)
    return Reply(0, "请求已过期，请校准设备时间");

  std::string deviceId;
  // A missing or non-text id becomes empty. Reports are stored even so, while HandleCdk refuses
  // it.
  if (auto d = j.find("deviceId"); d != j.end() && d->is_string()) deviceId = d->get<std::string>();
  if (deviceId.size() > kMaxDeviceId) return Reply(0, "设备标识过长");

  try {
    if (path == "announce") {
      // Having no notice is not an error: the reply is still code 1, built from a default Notice.
      auto notice = store_.GetNotice().value_or(Notice{});
      return Envelope(1, "", Json{{"title", notice.title}, {"content", notice.content}});
    }
    if (path == "cdk") {
      auto c = j.find("cdk");
      if (c == j.end() || !c->is_string()) return Reply(0, "请输入兑换码");
      return HandleCdk(deviceId, c->get<std::string>(), now);
    }
    // What is stored is the parsed object written out again, so spacing is lost but the order of
    // the keys is kept.
    store_.SaveReport(path, deviceId, j.dump(), now);
    options_.log("report " + path + " stored");
    return Reply(1, "");
  } catch (const StoreError& e) {
    // The detail goes to the log only; the player gets a general "busy" message.
    options_.log(std::string("store error: ") + e.what());
    return Reply(0, "服务器繁忙，请稍后再试");
  }
}

std::string GameServer::HandleCdk(const std::string& deviceId, const std::string& typed,
                                  long long now) {
  if (deviceId.empty()) return Reply(0, "缺少设备标识");
  // Codes are stored in upper case by the command line's AddCode, so a code typed in lower case
  // has to be raised before the lookup.
  std::string code = Normalise(typed);
  if (code.empty()) return Reply(0, "请输入兑换码");
  // An overlong code gets the same answer as an unknown one, without a query.
  if (code.size() > kMaxCode) return Reply(0, "兑换码不存在");
  GiftAward award;
  switch (store_.Redeem(code, deviceId, now, award)) {
    case RedeemResult::Ok:
      options_.log("gift code " + code + " paid");
      return Envelope(1, "", AwardData(award));
    case RedeemResult::Unknown:
      return Reply(0, "兑换码不存在");
    case RedeemResult::Expired:
      return Reply(0, "兑换码已过期");
    case RedeemResult::AlreadyUsed:
      return Reply(0, "兑换码已使用");
    case RedeemResult::Exhausted:
      return Reply(0, "兑换码已被领完");
  }
  // Reached only for a result outside the cases above; it keeps every path returning a reply.
  return Reply(0, "兑换码不存在");
}

void GameServer::Attach(httplib::Server& http) {
  http.set_payload_max_length(kMaxBody);
  for (const char* path : {"announce", "cdk", "trunel", "trunelhero", "trunelgame", "user"}) {
    std::string name = path;
    // `name` is copied because it ends with each loop turn, while the handler lives on. `this` is
    // a bare pointer, so this object must outlive the server's use of the handlers.
    http.Post("/" + name, [this, name](const httplib::Request& req, httplib::Response& res) {
      std::string reply = Handle(name, req.body);
      res.set_content(reply, "application/json; charset=utf-8");
      // Cuts the reply before its "msg" and closes the brace, so the line ends in {"code":1}. This
      // relies on Envelope writing "code" first.
      options_.log("POST /" + name + " " + std::to_string(req.body.size()) + " bytes -> " +
                   reply.substr(0, reply.find(",\"msg\"")) + "}");
    });
  }
}

}  // namespace server
