// SPDX-License-Identifier: MIT
#include "server/GameServer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/crypto/Md5.h"
#include "server/ReportCheck.h"

namespace server {
namespace {

using Json = nlohmann::ordered_json;

// Answers the game's signed requests. Handle checks path, method and size, then the JSON, the
// signature, the clock and the device id, and only then touches the store, so a request that fails
// early costs no store work. It then reads the notice, checks and saves a report, or passes a gift
// code to HandleCdk. Replies share one envelope, built by Envelope, and carry a Refusal for the
// log beside the text for the player.
constexpr const char* kReports[] = {"trunel", "trunelhero", "trunelgame", "user"};
constexpr const char* kBusy = "服务器繁忙，请稍后再试";
constexpr std::size_t kMaxDeviceId = 128;
constexpr std::size_t kMaxCode = 64;

// Compares without an early exit, so the time taken says nothing about the right sign.
bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // OR only ever adds bits, so one differing pair keeps diff non-zero to the end of the loop.
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// Trims and upper-cases, so " spring01 " finds SPRING01, the form in which CodeImport stores
// codes.
std::string Normalise(std::string code) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  code.erase(code.begin(), std::find_if(code.begin(), code.end(), notSpace));
  code.erase(std::find_if(code.rbegin(), code.rend(), notSpace).base(), code.end());
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return code;
}

std::string Envelope(int code, const std::string& msg, const Json& data) {
  // ordered_json keeps the order of insertion, so the members are written as code, msg, data.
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
  if (award.type == GiftAward::kAdsRemoved) return data;
  Json list = Json::array();
  list.push_back({{"Money", award.money}});
  std::size_t next = 0;
  // Each call takes the next item, or a filler once they run out. With two items, places 1 and 2
  // are filled and 3 to 5 are fillers; with seven, five stand before Card and two after it.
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

GameAnswer Answer(int code, const std::string& msg, const Json& data, Refusal refusal) {
  GameAnswer a;
  a.code = code;
  a.body = Envelope(code, msg, data);
  a.refusal = refusal;
  return a;
}

bool IsReport(const std::string& name) {
  return std::find(std::begin(kReports), std::end(kReports), name) != std::end(kReports);
}

}  // namespace

GameServer::GameServer(Store& store, Options options)
    : store_(store), options_(std::move(options)) {
  // Missing callbacks get defaults here, so the other methods call now and log without testing
  // them.
  if (!options_.now)
    options_.now = [] {
      return std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::system_clock::now().time_since_epoch())
          .count();
    };
  if (!options_.log) options_.log = [](const std::string&) {};
}

std::string GameServer::Reply(int code, const std::string& msg) {
  return Envelope(code, msg, Json::object());
}

GameAnswer GameServer::Refuse(int status, Refusal refusal, const std::string& msg) {
  GameAnswer a = Answer(0, msg, Json::object(), refusal);
  a.status = status;
  return a;
}

GameAnswer GameServer::Handle(const GameRequest& request) {
  // substr drops the first character whatever it is; the next check makes sure that it was a
  // slash. The empty path is tested first because substr(1) would throw on it.
  const std::string name = request.path.empty() ? "" : request.path.substr(1);
  if (request.path.empty() || request.path[0] != '/' ||
      (name != "announce" && name != "cdk" && !IsReport(name)))
    return Refuse(404, Refusal::UnknownPath, "未知的请求");
  if (request.method != "POST") return Refuse(405, Refusal::BadMethod, "请求方法不支持");
  // Comes before parsing, so an oversized body is never turned into JSON.
  if (request.body.size() > kMaxBody) return Refuse(413, Refusal::OverSize, "请求过大");

  // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
  // refuses.
  auto j = Json::parse(request.body, nullptr, false);
  if (j.is_discarded() || !j.is_object())
    return Answer(0, "请求格式错误", Json::object(), Refusal::Malformed);
  auto time = j.find("time");
  auto sign = j.find("sign");
  if (time == j.end() || !time->is_number_integer() || sign == j.end() || !sign->is_string())
    return Answer(0, "请求缺少签名", Json::object(), Refusal::Malformed);
  long long stamp = time->get<long long>();
  // The signed text is the time in decimal digits followed directly by the key, so a time of
  // 1700000000 is hashed as "1700000000" plus the key. The integer is printed anew, so its
  // spelling in the body does not matter.
  if (!SameText(sign->get<std::string>(), engine::Md5Hex(std::to_string(stamp) + options_.key)))
    return Answer(0, "签名错误", Json::object(), Refusal::BadSign);
  long long now = options_.now();
  // Both ends are inclusive: a stamp exactly 300 seconds off passes, 301 is refused.
  if (stamp > now + kMaxClockSkew || stamp < now - kMaxClockSkew)
    return Answer(0, "请求已过期，请校准设备时间", Json::object(), Refusal::ClockSkew);

  std::string deviceId;
  // A missing or non-string id stays empty and is no error at this point; HandleCdk refuses it,
  // since a redemption is tied to a device.
  if (auto d = j.find("deviceId"); d != j.end() && d->is_string()) deviceId = d->get<std::string>();
  if (deviceId.size() > kMaxDeviceId)
    return Answer(0, "设备标识过长", Json::object(), Refusal::Malformed);

  GameAnswer answer;
  // Covers all store calls below, including those in HandleCdk, so a StoreError becomes the busy
  // answer and its detail goes only to the log.
  try {
    if (name == "announce") {
      auto notice = store_.GetNotice().value_or(Notice{});
      answer =
          Answer(1, "", Json{{"title", notice.title}, {"content", notice.content}}, Refusal::None);
    } else if (name == "cdk") {
      auto c = j.find("cdk");
      if (c == j.end() || !c->is_string())
        answer = Answer(0, "请输入兑换码", Json::object(), Refusal::Malformed);
      else
        answer = HandleCdk(deviceId, c->get<std::string>(), request.address, now);
    } else if (auto problem = ReportCheck::Problem(name, j)) {
      answer = Answer(0, "上报数据有误: " + *problem, Json::object(), Refusal::BadReport);
    } else {
      store_.SaveReport(name, deviceId, j.dump(), now);
      answer = Answer(1, "", Json::object(), Refusal::None);
    }
  } catch (const StoreError& e) {
    options_.log(std::string("store error: ") + e.what());
    answer = Answer(0, kBusy, Json::object(), Refusal::StoreFailed);
  }
  // Set after the try block, so answers to store failures carry the id into the access log too.
  // Refusals returned further up leave without it.
  answer.deviceId = deviceId;
  return answer;
}

GameAnswer GameServer::HandleCdk(const std::string& deviceId, const std::string& typed,
                                 const std::string& address, long long now) {
  if (deviceId.empty()) return Answer(0, "缺少设备标识", Json::object(), Refusal::Malformed);
  std::string code = Normalise(typed);
  if (code.empty()) return Answer(0, "请输入兑换码", Json::object(), Refusal::Malformed);
  // A device and an address are counted apart: one phone behind a shared address cannot
  // block the others for long, and a guesser cannot escape by changing its device id.
  std::vector<std::string> who = {"device:" + deviceId};
  if (!address.empty()) who.push_back("address:" + address);
  // Asked before Redeem, so while a block lasts even a valid code is refused and nothing is
  // redeemed.
  if (store_.CodesBlocked(who, now))
    return Answer(0, "兑换码错误次数过多，请一分钟后再试", Json::object(), Refusal::RateLimited);
  // Refuses and also counts one wrong guess against each entry in who. Only codes that do not
  // exist go through it; empty input and codes that are over return directly.
  auto refused = [&](const char* msg, Refusal why) {
    store_.NoteRefusedCode(who, now, kGuessLimit, kGuessWindow, kGuessBlock);
    return Answer(0, msg, Json::object(), why);
  };
  // Too long to look up, but still counted as a guess. CodeImport has the same limit of 64, so it
  // lets in no code that would be refused here.
  if (code.size() > kMaxCode) return refused("兑换码不存在", Refusal::UnknownCode);
  GiftAward award;
  switch (store_.Redeem(code, deviceId, now, award)) {
    case RedeemResult::Ok:
      options_.log("gift code " + code + " paid");
      return Answer(1, "", AwardData(award), Refusal::None);
    case RedeemResult::Repeated:
      // The answer to this device's payment was lost on its way: the same award again, and
      // the game credits it only once.
      options_.log("gift code " + code + " answered again");
      return Answer(1, "", AwardData(award), Refusal::None);
    case RedeemResult::Unknown:
      return refused("兑换码不存在", Refusal::UnknownCode);
    // A real code that is over tells a guesser nothing; players who all try a popular code
    // after its last use are not guessing.
    case RedeemResult::Expired:
      return Answer(0, "兑换码已过期", Json::object(), Refusal::CodeUsedUp);
    case RedeemResult::Exhausted:
      return Answer(0, "兑换码已被领完", Json::object(), Refusal::CodeUsedUp);
  }
  // Reached only if Redeem returns a value that no case above handles; it is then treated as an
  // unknown code.
  return refused("兑换码不存在", Refusal::UnknownCode);
}

}  // namespace server
