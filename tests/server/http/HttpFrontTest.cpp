// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "platform/crypto/Md5.h"
#include "platform/net/Http.h"
#include "server/GameServer.h"
#include "server/HttpFront.h"
#include "server/api/LoopbackServerTest.h"
#include "server/api/RawHttp.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

constexpr const char* kFrontKey = kTestServerKey;

std::string SignedNotice(long long now) {
  return nlohmann::ordered_json{
      {"id", 1}, {"sign", engine::Md5Hex(std::to_string(now) + kFrontKey)}, {"time", now}}
      .dump();
}

std::string Post(const std::string& path, const std::string& body,
                 const std::string& extraHeaders = "") {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The game server on loopback, with the front's limits of the test's choosing.
class HttpFrontTest : public LoopbackServerTest {
 protected:
  void Start(server::HttpFront::Options front = {}) { StartServer("http-front", front); }
  // The game's own request, with the game's own time-out.
  engine::HttpResponse Announce() {
    return engine::Http::Post(server_->base() + "announce", SignedNotice(server_->now), 3.0);
  }
};

// Idle connections and clients that send their heads slowly cost the server a few bytes
// each, never a worker: a fresh request is answered at once beside 1,000 and 200 of them.
TEST_F(HttpFrontTest, IdleConnectionsAndSlowHeadsLeaveTheWorkersFree) {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  Start();  // raises the soft limit where the hard one allows
  getrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_cur < 2600) GTEST_SKIP() << "needs 2,600 open files, may have " << files.rlim_cur;
  std::vector<std::unique_ptr<RawConnection>> idle, slow;
  for (int i = 0; i < 1000; ++i) idle.push_back(std::make_unique<RawConnection>(server_->port()));
  for (int i = 0; i < 200; ++i) {
    slow.push_back(std::make_unique<RawConnection>(server_->port()));
    slow.back()->Send("POST /announce HTTP/1.1\r\nHo");
  }
  for (auto& c : idle) ASSERT_TRUE(c->connected());
  for (int i = 0; i < 3; ++i) {
    engine::HttpResponse r = Announce();
    ASSERT_EQ(r.status, 200) << r.error;
    EXPECT_EQ(nlohmann::json::parse(r.body)["code"], 1);
  }
  // They were all kept: none was dropped to make room.
  for (auto& c : idle) EXPECT_FALSE(c->ClosedNow());
}

TEST_F(HttpFrontTest, AKeptAliveConnectionCarriesRequestsOneAfterAnother) {
  Start();
  RawConnection c(server_->port());
  const std::string notice = SignedNotice(server_->now);
  // Three at once (pipelined): answered in their order.
  c.Send(Post("/announce", notice) + Post("/nowhere", "{}") + Post("/announce", notice));
  EXPECT_EQ(c.Read().status, 200);
  EXPECT_EQ(c.Read().status, 404);
  EXPECT_EQ(c.Read().status, 200);
  // A client that waits for the go-ahead before its body gets it.
  c.Send("POST /announce HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: " +
         std::to_string(notice.size()) + "\r\n\r\n");
  EXPECT_EQ(c.Read().status, 100);
  c.Send(notice);
  RawReply r = c.Read();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(nlohmann::json::parse(r.body)["code"], 1);
  EXPECT_EQ(r.Header("Connection"), "");
  // Connection: close is honoured.
  c.Send(Post("/announce", notice, "Connection: close\r\n"));
  EXPECT_EQ(c.Read().Header("Connection"), "close");
  EXPECT_TRUE(c.ClosedByServer());
}

TEST_F(HttpFrontTest, AHeadTooSlowIsRefusedAndAnIdleConnectionClosed) {
  server::HttpFront::Options front;
  front.headSeconds = 0.2;
  front.idleSeconds = 0.3;
  Start(front);
  RawConnection slow(server_->port()), idle(server_->port());
  slow.Send("POST /announce HTTP/1.1\r\nHost:");
  RawReply r = slow.Read();
  EXPECT_EQ(r.status, 408);
  EXPECT_EQ(nlohmann::json::parse(r.body)["msg"], "请求超时");
  EXPECT_TRUE(slow.ClosedByServer());
  EXPECT_TRUE(idle.ClosedByServer());
}

TEST_F(HttpFrontTest, AtTheConnectionLimitTheLongestIdleOneMakesRoom) {
  server::HttpFront::Options front;
  front.maxConnections = 16;
  Start(front);
  std::vector<std::unique_ptr<RawConnection>> idle;
  for (int i = 0; i < 16; ++i) idle.push_back(std::make_unique<RawConnection>(server_->port()));
  // The 17th is taken, and answered.
  RawConnection fresh(server_->port());
  fresh.Send(Post("/announce", SignedNotice(server_->now)));
  EXPECT_EQ(fresh.Read().status, 200);
  int closed = 0;
  for (auto& c : idle) closed += c->ClosedNow() ? 1 : 0;
  EXPECT_EQ(closed, 1);
}

// A front of its own whose handler waits until the test lets it go.
class HeldFront {
 public:
  explicit HeldFront(std::size_t workers, std::size_t queuePerWorker) {
    server::HttpFront::Options o;
    o.workers = workers;
    o.queuePerWorker = queuePerWorker;
    front_ = std::make_unique<server::HttpFront>(o, [this](const server::GameRequest&) {
      ++entered_;
      release_.wait();
      server::GameAnswer a;
      a.code = 1;
      a.body = server::GameServer::Reply(1, "");
      return a;
    });
    std::string error;
    if (!front_->Listen(error)) throw std::runtime_error(error);
    thread_ = std::thread([this] { front_->Run(); });
  }
  ~HeldFront() {
    Release();
    front_->Stop();
    thread_.join();
  }
  int port() const { return front_->port(); }
  // False after 10 s without them: a request answered otherwise fails the test, not hangs it.
  bool WaitUntilEntered(int n) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (entered_ < n && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return entered_ >= n;
  }
  void Release() {
    if (!released_.exchange(true)) go_.set_value();
  }
  server::HttpFront& front() { return *front_; }
  std::thread& thread() { return thread_; }

 private:
  std::promise<void> go_;
  std::shared_future<void> release_ = go_.get_future().share();
  std::atomic<bool> released_{false};
  std::atomic<int> entered_{0};
  std::unique_ptr<server::HttpFront> front_;
  std::thread thread_;
};

TEST(HttpFrontWorkers, ARequestNoWorkerCanTakeIsAnsweredBusy) {
  HeldFront held(1, 0);
  RawConnection first(held.port()), second(held.port());
  first.Send(Post("/x", "{}"));
  ASSERT_TRUE(held.WaitUntilEntered(1));
  second.Send(Post("/x", "{}"));
  RawReply busy = second.Read();
  EXPECT_EQ(busy.status, 503);
  EXPECT_EQ(nlohmann::json::parse(busy.body)["msg"], "服务器繁忙，请稍后再试");
  held.Release();
  EXPECT_EQ(first.Read().status, 200);
}

TEST(HttpFrontWorkers, AStopAnswersTheRequestsInFlightThenEnds) {
  HeldFront held(2, 4);
  RawConnection idle(held.port()), working(held.port());
  working.Send(Post("/x", "{}"));
  ASSERT_TRUE(held.WaitUntilEntered(1));
  held.front().Stop();
  EXPECT_TRUE(idle.ClosedByServer());
  held.Release();
  EXPECT_EQ(working.Read().status, 200);
  EXPECT_TRUE(working.ClosedByServer());
  EXPECT_FALSE(RawConnection(held.port()).connected()) << "no new connections while stopping";
}

}  // namespace
}  // namespace dusk::test
