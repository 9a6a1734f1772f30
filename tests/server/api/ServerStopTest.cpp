// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "LocalGameServer.h"
#include "game/online/ScriptedServer.h"
#include "platform/net/Http.h"
#include "server/ServerCli.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

constexpr const char* kStopTestKey = kTestServerKey;

// Runs `work` on its own thread and says whether it finished within `limit`. A thread that
// hangs is left behind (detached, holding only what `work` owns), so the test fails instead
// of hanging the suite.
bool FinishesWithinLimit(std::chrono::seconds limit, std::function<void()> work) {
  auto done = std::make_shared<std::promise<void>>();
  auto finished = done->get_future();
  std::thread([done, work = std::move(work)] {
    work();
    done->set_value();
  }).detach();
  return finished.wait_for(limit) == std::future_status::ready;
}

// Stopping a server the moment it has started used to hit the gap before its accept loop
// ran: the stop did nothing and the server then listened for ever.
TEST(ServerStop, ATestServerStoppedAtOnceShutsDown) {
  auto dir = MakeTempDir("server-stop");
  auto db = (dir / "server.db").string();
  EXPECT_TRUE(FinishesWithinLimit(std::chrono::seconds(20), [db] {
    for (int i = 0; i < 200; ++i) LocalGameServer server(db, kStopTestKey);
  })) << "a LocalGameServer did not stop";
  EXPECT_TRUE(FinishesWithinLimit(std::chrono::seconds(20), [] {
    for (int i = 0; i < 200; ++i) ScriptedServer server([](auto&, auto&) {});
  })) << "a ScriptedServer did not stop";
  // And one that is stopped after answering still answers first.
  EXPECT_TRUE(FinishesWithinLimit(std::chrono::seconds(30), [db] {
    LocalGameServer server(db, kStopTestKey);
    EXPECT_EQ(engine::Http::Post(server.base() + "announce", "{}", 3.0).status, 200);
  }));
  std::filesystem::remove_all(dir);
}

// dusktown-server's serve command returns once its stop flag is raised, however early.
TEST(ServerStop, ServeReturnsWhenStoppedBeforeOrWhileListening) {
  auto dir = MakeTempDir("server-stop");
  auto db = (dir / "server.db").string();
  // A stop raised before serving starts; the gap it once fell into is narrow, so try it often.
  std::vector<int> delays(500, 0);
  delays.insert(delays.end(), {1, 5, 50});
  for (int delayMs : delays) {
    auto stop = std::make_shared<std::atomic<bool>>(delayMs == 0);
    auto rc = std::make_shared<std::atomic<int>>(-1);
    bool finished = FinishesWithinLimit(std::chrono::seconds(20), [db, stop, rc, delayMs] {
      std::thread raiser([stop, delayMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        *stop = true;
      });
      std::ostringstream out, err;
      *rc = server::RunServerCli({"serve", "--port", "0", "--key", kStopTestKey, "--db", db}, out,
                                 err, stop.get());
      raiser.join();
    });
    ASSERT_TRUE(finished) << "serve did not return after a stop " << delayMs << " ms in";
    EXPECT_EQ(*rc, 0);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dusk::test
