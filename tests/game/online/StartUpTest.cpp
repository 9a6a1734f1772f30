// SPDX-License-Identifier: MIT
// Start-up and the game server: the launch panel is on the screen before the game waits for
// the server, the device report and the notice share one wait, and a server address that is
// not one is refused when the settings are read.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "OnlineFixture.h"
#include "ScriptedServer.h"
#include "app/ScriptRunner.h"
#include "data/LocalMgr.h"
#include "data/records/Agreement.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "online/HttpClass.h"
#include "online/LoginPanel.h"
#include "online/NetworkMgr.h"
#include "online/records/HttpNoticeData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"

namespace dusk::test {
namespace {

/// Holds each request until `wanted` requests have arrived (or a few seconds have passed), then
/// lets them all be answered: a client that sends one request after the other waits a whole
/// time-out for the first.
class Gate {
 public:
  explicit Gate(int wanted) : wanted_(wanted) {}
  ~Gate() { Open(); }
  void Pass() {
    std::unique_lock lock(mutex_);
    ++arrived_;
    ++inFlight_;
    peak_ = std::max(peak_, inFlight_);
    changed_.notify_all();
    changed_.wait_for(lock, std::chrono::seconds(4),
                      [this] { return open_ || arrived_ >= wanted_; });
    --inFlight_;
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  int peak() {
    std::lock_guard lock(mutex_);
    return peak_;
  }

 private:
  const int wanted_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int arrived_ = 0, inFlight_ = 0, peak_ = 0;
  bool open_ = false;
};

class StartUp : public OnlineFixture {
 protected:
  /// The log-in scene of a player who has given consent, against `base`; one frame is run,
  /// the one in which the main manager starts.
  void StartConsented(const std::string& base) {
    std::string error;
    ASSERT_TRUE(engine::Prefs::Open(dataDir() / "store.db", error)) << error;
    engine::Prefs::SetInt("SetpIndex", 7);
    game::LocalMgr::GetInstance().SetStringClass("Agreement", game::Agreement{1, 1});
    engine().settings().Set("net.offline", "0");
    engine().settings().Set("server.url", base);
    engine().Service<engine::AudioSystem>().UseRecordingBackend();
    engine().Service<engine::RenderSystem>().OpenOffscreen();
    ASSERT_TRUE(engine().LoadSceneNow("LoginScene"));
    StepFrames(1);
  }
  static bool LaunchPanelUp() {
    auto* stack = game::StartMgr::Inst ? game::StartMgr::Inst->panelMgr.get() : nullptr;
    return stack && dynamic_cast<game::LoginPanel*>(stack->Top()) &&
           ScriptRunner::FindActive("UILogin/TextBox/StartGame");
  }
};

TEST_F(StartUp, TheLaunchPanelShowsFirstAndTheServerIsAskedOnceForBothRequests) {
  Gate gate(2);
  ScriptedServer server([&gate](const httplib::Request& req, httplib::Response& res) {
    gate.Pass();
    res.status = 200;
    res.set_content(req.path == "/announce"
                        ? R"({"code":1,"msg":"","data":{"title":"公告","content":"欢迎"}})"
                        : R"({"code":1,"msg":"","data":{}})",
                    "application/json");
  });
  StartConsented(server.base());
  EXPECT_TRUE(LaunchPanelUp());
  EXPECT_TRUE(server.requests().empty()) << "nothing waits before the panel is drawn";

  StepFrames(1);
  std::vector<std::string> paths;
  for (const auto& r : server.requests()) paths.push_back(r.path);
  EXPECT_EQ(paths.size(), 2u);
  EXPECT_NE(std::find(paths.begin(), paths.end(), "/user"), paths.end());
  EXPECT_NE(std::find(paths.begin(), paths.end(), "/announce"), paths.end());
  EXPECT_EQ(gate.peak(), 2) << "both were in flight at once: one wait in all";
  EXPECT_TRUE(engine::Log::Contains("用户设备信息统计"));
  EXPECT_TRUE(ScriptRunner::FindActive("UILogin/TextBox/Affiche")) << "the notice arrived";
}

int LinesNaming(const std::string& setting) {
  int n = 0;
  for (const auto& line : engine::Log::Lines()) n += line.find(setting) != std::string::npos;
  return n;
}

TEST_F(StartUp, AServerAddressThatIsNoneIsRefusedWhenReadAndNothingIsSent) {
  ScriptedServer server([](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content(R"({"code":1,"msg":"","data":{}})", "application/json");
  });
  // A line break after the address would end the request line early and smuggle headers in.
  StartConsented(server.base() + "\r\nX-Injected: 1");
  StepFrames(2);
  EXPECT_FALSE(game::HttpClass::HasBase());
  EXPECT_EQ(LinesNaming("\"server.url\""), 1);
  EXPECT_TRUE(LaunchPanelUp()) << "the game goes on without its server";

  const std::string local = server.base();
  struct Case {
    const char* why;
    std::string url;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"a file", "file:///etc/passwd", true},
      {"another scheme", "gopher://127.0.0.1:70/", true},
      {"no scheme", "127.0.0.1:8080/", true},
      {"a line feed", local + "\n", true},
      {"a carriage return", local + "announce\rX", true},
      {"over 2 kB", local + std::string(2100, 'a'), true},
      {"capitals", "HTTP://" + local.substr(7), false},
      {"https", "https://127.0.0.1:1/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    engine().settings().Set("server.url", c.url);
    engine::Log::Clear();
    game::HttpClass::Load();
    EXPECT_EQ(game::HttpClass::HasBase(), !c.refused);
    EXPECT_EQ(LinesNaming("\"server.url\""), c.refused ? 1 : 0);
    if (!c.refused) continue;
    int calls = 0;
    std::string text;
    game::HttpNoticeData notice;
    game::StartMgr::NetworkMgr()->HttpPost(game::HttpClass::announce, &notice, "POST",
                                           [&](bool ok, const std::string& t) {
                                             calls += !ok;
                                             text = t;
                                           });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(text, "下载失败服务器地址不可用,http状态码:0");
  }
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace dusk::test
