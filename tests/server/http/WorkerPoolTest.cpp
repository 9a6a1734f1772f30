// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <future>

#include "server/WorkerPool.h"

namespace dusk::test {
namespace {

// A worker that has not reached its wait yet (the pool has just started) is free: a job for it
// is taken, never refused as busy.
TEST(WorkerPool, AWorkerJustStartedTakesAJob) {
  for (int round = 0; round < 200; ++round) {
    std::promise<void> done;
    server::WorkerPool pool(1, 0);
    ASSERT_TRUE(pool.TrySubmit([&] { done.set_value(); })) << "round " << round;
    done.get_future().wait();
  }
}

TEST(WorkerPool, BeyondTheBusyWorkersAndTheQueueAJobIsRefused) {
  std::promise<void> go, entered;
  std::shared_future<void> release = go.get_future().share();
  server::WorkerPool pool(1, 1);  // last, so it joins its workers before what they wait on goes
  ASSERT_TRUE(pool.TrySubmit([&] {
    entered.set_value();
    release.wait();
  }));
  entered.get_future().wait();
  EXPECT_TRUE(pool.TrySubmit([] {}));   // waits in the queue
  EXPECT_FALSE(pool.TrySubmit([] {}));  // one more is refused
  go.set_value();
}

}  // namespace
}  // namespace dusk::test
