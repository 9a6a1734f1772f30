// SPDX-License-Identifier: MIT
#include "online/NetworkMgr.h"

#include <charconv>

#include "data/CsvCtr.h"
#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "data/records/Agreement.h"
#include "data/records/UserData.h"
#include "data/records/UserRoleData.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/Tools.h"
#include "frame/UITipsPanel.h"
#include "online/GetSystemInfoData.h"
#include "online/HttpClass.h"
#include "online/ServerReply.h"
#include "online/records/HttpAdStatistics.h"
#include "online/records/HttpGameClear.h"
#include "online/records/HttpRoleAndHero.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"
#include "platform/net/Network.h"
#include "platform/ui/Utf8.h"

namespace game {

// Builds signed JSON reports, posts them to the game server and hands each outcome to a callback.
// A report method fills a record with a fresh stamp, `HttpPost` turns it into text, and `Send`
// asks `MaySend` before it either posts at once or, inside `Together`, parks the request in
// `pending_` for the outermost batch. `AfterThisFrame` collects work in `deferred_`, which
// `SendDeferred` later runs as one such batch. `Answer` turns a response into the callback's two
// arguments, and the reports pass those on to `HandleReport`.
std::string NetworkMgr::ShownMessage(const std::string& msg) {
  std::string clean = engine::utf8::Sanitize(msg);
  if (engine::utf8::Length(clean) <= kMaxShownMessage) return clean;
  // The limit counts characters, not bytes: a text of 150 three-byte characters is cut at byte
  // 300, so no character is split.
  clean.resize(engine::utf8::ByteOffset(clean, kMaxShownMessage));
  return clean + "…";
}

// Loads the server settings first, since `MaySend` and the report methods read `HttpClass`.
NetworkMgr::NetworkMgr() { HttpClass::Load(); }
NetworkMgr::~NetworkMgr() = default;

NetworkMgr::Stamp NetworkMgr::NewStamp() {
  Stamp s;
  std::string text = Tools::GetTimeStamps();
  // Text that doesn't start with a number leaves `time` at 0. The signature is made from this same
  // text, so both halves of the stamp belong to one moment.
  std::from_chars(text.data(), text.data() + text.size(), s.time);
  s.sign = Tools::UserMd5Post(text);
  return s;
}

// A refusal runs the callback before returning false, so the caller only has to stop. Inside
// `Together` a refused request is therefore answered at once, ahead of the queued ones.
bool NetworkMgr::MaySend(const std::string& url, const std::string& method,
                         const Callback& callback) {
  if (!engine::Network::CanReach(url)) {
    callback(false, kNoNetwork);
    return false;
  }
  if (!HttpClass::HasBase() || url.empty()) {
    // The address was refused (or never set) when the settings were read, and said so once.
    callback(false, "下载失败" + kNoServer + ",http状态码:0");
    return false;
  }
  if (method != "POST") {
    engine::Log::Error("只支持 POST 请求: " + method);
    callback(false, "下载失败unsupported method " + method + ",http状态码:0");
    return false;
  }
  return true;
}

void NetworkMgr::Answer(const engine::HttpResponse& r, const Callback& callback) {
  // Both tests count: a 200 that came with a transport error is still a failure.
  if (r.status == 200 && r.error.empty()) {
    callback(true, r.body);
    return;
  }
  engine::Log::Error("http状态码：" + std::to_string(r.status));
  callback(false, "下载失败" + r.error + ",http状态码:" + std::to_string(r.status));
}

void NetworkMgr::Send(const std::string& url, const std::string& body, const std::string& method,
                      const Callback& callback) {
  if (!MaySend(url, method, callback)) return;
  // Only requests that passed `MaySend` are queued, so the batch needs no second check.
  if (together_) {
    pending_.push_back({{url, body}, callback});
    return;
  }
  Answer(engine::Http::Post(url, body, kTimeoutSeconds), callback);
}

void NetworkMgr::Together(const std::function<void()>& send) {
  if (together_) {  // already inside a batch: it goes out with the outer one
    send();
    return;
  }
  together_ = true;
  send();
  // The flag drops and the list is moved out before anything is posted. A callback that sends a
  // further request then posts it directly instead of adding to the batch being answered.
  together_ = false;
  std::vector<Pending> batch = std::move(pending_);
  pending_.clear();
  if (batch.empty()) return;
  std::vector<engine::HttpRequest> requests;
  requests.reserve(batch.size());
  for (const Pending& p : batch) requests.push_back(p.request);
  std::vector<engine::HttpResponse> answers = engine::Http::PostAll(requests, kTimeoutSeconds);
  // Answers are matched to callbacks by index, so `PostAll` has to return one response per
  // request, in request order.
  for (std::size_t i = 0; i < batch.size(); ++i) Answer(answers[i], batch[i].callback);
}

void NetworkMgr::AfterThisFrame(std::function<void()> send) {
  deferred_.push_back(std::move(send));
  // The first entry has already posted the task that will run the whole list.
  if (deferred_.size() > 1) return;
  // The main-thread queue is emptied at the start of a frame: the next one, since this frame
  // is still running, and so after it has been drawn.
  std::weak_ptr<char> alive = alive_;
  // The task may outlive this object; `alive_` expires with it, and the task then does nothing.
  engine::MainThread::Post([this, alive] {
    if (!alive.expired()) SendDeferred();
  });
}

void NetworkMgr::SendDeferred() {
  // Emptied before the work runs, so a send that calls `AfterThisFrame` again starts a new list
  // and posts a new task.
  std::vector<std::function<void()>> work = std::move(deferred_);
  deferred_.clear();
  Together([&work] {
    for (auto& send : work) send();
  });
}

// A failed request or an unreadable reply ends here silently; only a parsed reply whose code isn't
// 1 reaches `onRefused`, with its message already shortened.
void NetworkMgr::HandleReport(bool isOk, const std::string& text, const std::string& okLine,
                              const std::function<void(const std::string&)>& onRefused) {
  if (!isOk) return;
  auto reply = ServerReply::Parse(text);
  if (!reply) return;
  if (reply->code == 1)
    engine::Log::Info(okLine);
  else
    onRefused(ShownMessage(reply->msg));
}

void NetworkMgr::OnAdStatistics(int type) {
  auto stamp = NewStamp();
  HttpAdStatistics data;
  data.sign = stamp.sign;
  data.time = stamp.time;
  data.form = "test";
  data.type = type;
  // The local record may go out of scope while the request waits in a batch, because `HttpPost`
  // has turned it into text by then.
  HttpPost(HttpClass::trunel, &data, "POST", [type](bool isOk, const std::string& text) {
    HandleReport(isOk, text, "广告统计" + std::to_string(type), [](const std::string& msg) {
      // Without a panel manager the message is dropped.
      if (StartMgr::Inst && StartMgr::Inst->panelMgr)
        StartMgr::Inst->panelMgr->Push(std::make_unique<UITipsPanel>(msg));
    });
  });
}

std::string NetworkMgr::HeroText() {
  std::string out;
  const CsvCtr* tables = StartMgr::CsvCtr() ? StartMgr::CsvCtr() : UserMgr::Tables;
  if (!tables) return out;
  // Table rows without a saved record are skipped. Hero 1 at level 3 and hero 4 at level 1 give
  // "1:3,4:1".
  for (const auto& row : tables->HeroData) {
    auto saved = LocalMgr::GetInstance().GetStringClass<UserData>(std::to_string(row.ID));
    if (!saved) continue;
    if (!out.empty()) out += ',';
    out += std::to_string(saved->ID) + ":" + std::to_string(saved->Level);
  }
  return out;
}

std::string NetworkMgr::RoleText() {
  std::string out;
  const CsvCtr* tables = StartMgr::CsvCtr() ? StartMgr::CsvCtr() : UserMgr::Tables;
  if (!tables) return out;
  for (const auto& row : tables->RoleData) {
    auto saved = LocalMgr::GetInstance().GetStringClass<UserRoleData>(std::to_string(row.ID));
    // A saved role with a count of zero or less is left out, just like one never saved.
    if (!saved || saved->RoleNum <= 0) continue;
    if (!out.empty()) out += ',';
    out += std::to_string(saved->ID) + ":" + std::to_string(saved->RoleNum);
  }
  return out;
}

void NetworkMgr::OnRoleAndHeroNum() {
  auto stamp = NewStamp();
  HttpRoleAndHero data;
  data.sign = stamp.sign;
  data.time = stamp.time;
  data.deviceId = engine::Device::UniqueIdentifier();
  data.hero = HeroText();
  data.role = RoleText();
  HttpPost(HttpClass::trunelhero, &data, "POST", [](bool isOk, const std::string& text) {
    HandleReport(isOk, text, "收集统计", [](const std::string& msg) { engine::Log::Warning(msg); });
  });
}

void NetworkMgr::OnGameClear(int model, int map, int pnum, int bullet, int food, int money,
                             int killzom, int day, int modelnum) {
  auto stamp = NewStamp();
  HttpGameClear data;
  data.sign = stamp.sign;
  data.time = stamp.time;
  data.deviceId = engine::Device::UniqueIdentifier();
  data.model = model;
  data.map = map;
  data.pnum = pnum;
  data.bullet = bullet;
  data.food = food;
  data.money = money;
  data.killzom = killzom;
  data.day = day;
  data.modelnum = modelnum;
  HttpPost(HttpClass::trunelgame, &data, "POST", [](bool isOk, const std::string& text) {
    HandleReport(isOk, text, "关卡统计", [](const std::string& msg) { engine::Log::Warning(msg); });
  });
}

void NetworkMgr::OnUserDeviceInfo() {
  auto consent = LocalMgr::GetInstance().GetStringClass<Agreement>("Agreement");
  // A missing record counts as no consent. The return comes before `Init`, so without consent the
  // report isn't even put together.
  if (!consent || consent->yingSi != 1) {
    engine::Log::Info("隐私政策未同意，不发送设备信息");
    return;
  }
  SystemInfoData data = GetSystemInfoData::Init();
  // The device's identifiers stay out of the log; the server keeps them.
  engine::Log::Info(data.ToLogJson().dump());
  HttpPost(HttpClass::user, &data, "POST", [](bool isOk, const std::string& text) {
    HandleReport(isOk, text, "用户设备信息统计",
                 [](const std::string& msg) { engine::Log::Warning(msg); });
  });
}

}  // namespace game
