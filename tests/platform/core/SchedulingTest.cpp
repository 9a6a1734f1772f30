// SPDX-License-Identifier: MIT
#include <thread>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using engine::GameObject;
using engine::Routine;

// Checks how coroutines, delayed calls, posted work, events and seeded random numbers behave as
// time is stepped by hand. Host's routines add to its steps list before and after their waits, so
// the list shows how far each one got. The fixture gives every test a new Host on its own active
// object, and the tests start work on it, step a known amount of time and compare.
struct Host : engine::Component {
  std::vector<std::string> steps;
  Routine Waits(float seconds, bool realtime) {
    steps.push_back("begin");
    if (realtime)
      co_await engine::WaitForSecondsRealtime{seconds};
    else
      co_await engine::WaitForSeconds{seconds};
    steps.push_back("end");
  }
  // Has no end of its own; it runs until it is stopped or its host is deactivated or destroyed.
  Routine Ticks() {
    for (;;) {
      steps.push_back("tick");
      co_await engine::NextFrame{};
    }
  }
  Routine Child() {
    co_await engine::WaitForSeconds{0.1f};
    steps.push_back("child");
  }
  Routine Parent() {
    // Resumes only once Child has finished, so "child" is always noted before "parent".
    co_await Child();
    steps.push_back("parent");
  }
};

class Scheduling : public EngineFixture {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    EngineFixture::SetUp();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
};

TEST_F(Scheduling, ARoutineRunsAtOnceUpToItsFirstWaitAndResumesAfterScaledTime) {
  host->StartCoroutine(host->Waits(0.3f, false));
  EXPECT_EQ(host->steps, (std::vector<std::string>{"begin"}));
  StepFrames(17);
  // 17 frames are about 0.283 s, just short of the wait.
  EXPECT_EQ(host->steps.size(), 1u);
  StepFrames(1);  // 18 frames of 1/60 s = 0.3 s
  EXPECT_EQ(host->steps.back(), "end");
}

TEST_F(Scheduling, ScaledWaitsStandStillAtTimeScaleZeroButRealtimeWaitsRun) {
  host->StartCoroutine(host->Waits(0.3f, false));
  auto* other = GameObject::Create("other")->AddComponent<Host>();
  other->StartCoroutine(other->Waits(0.3f, true));
  engine::Time::SetTimeScale(0);
  // One real second passes, which ends the 0.3 s realtime wait but leaves the scaled wait with all
  // of its 0.3 s to go.
  StepSeconds(1);
  EXPECT_EQ(host->steps.back(), "begin");
  EXPECT_EQ(other->steps.back(), "end");
  engine::Time::SetTimeScale(1);
  StepSeconds(0.3);
  EXPECT_EQ(host->steps.back(), "end");
}

TEST_F(Scheduling, RoutinesStopWithTheirHost) {
  host->StartCoroutine(host->Ticks());
  StepFrames(2);
  // One tick at the start plus one for each of the two frames.
  EXPECT_EQ(host->steps.size(), 3u);
  host->gameObject()->SetActive(false);
  StepFrames(3);
  EXPECT_EQ(host->steps.size(), 3u);
  host->gameObject()->SetActive(true);  // stopped routines do not come back
  StepFrames(2);
  EXPECT_EQ(host->steps.size(), 3u);

  auto handle = host->StartCoroutine(host->Ticks());
  EXPECT_TRUE(handle.running());
  engine::Destroy(host->gameObject());
  StepFrames(2);
  // The handle can still be asked after its host is gone; the host pointer can't be used any more.
  EXPECT_FALSE(handle.running());
}

TEST_F(Scheduling, StopOneRoutineAndNestedRoutines) {
  auto ticking = host->StartCoroutine(host->Ticks());
  host->StartCoroutine(host->Parent());
  host->StopCoroutine(ticking);
  StepSeconds(0.2);
  // The single tick comes from the immediate run inside StartCoroutine, as the routine was stopped
  // before any frame could resume it.
  EXPECT_EQ(host->steps, (std::vector<std::string>{"tick", "child", "parent"}));
  EXPECT_FALSE(engine::Engine::Instance().RoutineRunning(ticking.id()));
}

TEST_F(Scheduling, WaitUntilChecksOncePerFrame) {
  bool ready = false;
  struct Waiter : engine::Component {
    bool done = false;
    Routine Run(bool* flag) {
      co_await engine::WaitUntil{[flag] { return *flag; }};
      done = true;
    }
  };
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  // The routine keeps the address of ready and reads it each frame, so the flag must outlive the
  // wait.
  w->StartCoroutine(w->Run(&ready));
  StepFrames(5);
  EXPECT_FALSE(w->done);
  ready = true;
  StepFrames(1);
  EXPECT_TRUE(w->done);
}

TEST_F(Scheduling, DelayedCallsRunOnceAndCanBeCancelledByName) {
  int a = 0, b = 0, repeated = 0;
  host->Invoke("a", 0.5f, [&] { ++a; });
  host->Invoke("b", 0.5f, [&] { ++b; });
  host->InvokeRepeating("r", 0.1f, 0.1f, [&] { ++repeated; });
  EXPECT_TRUE(host->IsInvoking("a"));
  host->CancelInvoke("b");
  // The repeating call fires at 0.1, 0.2 and so on to 1.0, which makes 10. The extra 0.05 s keeps
  // the end away from a firing time, where rounding could change the count.
  StepSeconds(1.05);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(repeated, 10);
  // Without a name it cancels everything still pending on the host.
  host->CancelInvoke();
  StepSeconds(1);
  EXPECT_EQ(repeated, 10);
  EXPECT_FALSE(host->IsInvoking("a"));
}

TEST_F(Scheduling, DelayedCallsOfADestroyedHostNeverRun) {
  int calls = 0;
  host->Invoke("x", 0.1f, [&] { ++calls; });
  engine::Destroy(host->gameObject());
  // The destroy takes effect at the end of the first frame, well before the 0.1 s delay is over.
  StepSeconds(0.5);
  EXPECT_EQ(calls, 0);
}

TEST_F(Scheduling, MainThreadQueueRunsPostedWorkAtTheNextFrameInOrder) {
  std::vector<int> seen;
  std::thread t([&] {
    for (int i = 0; i < 3; ++i) engine::MainThread::Post([&seen, i] { seen.push_back(i); });
  });
  // Joining first means all three posts are queued, and the test thread can read seen without a
  // race.
  t.join();
  EXPECT_TRUE(seen.empty());
  StepFrames(1);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST(EventTest, ListenersRunInOrderAndRemovalDuringACallIsSafe) {
  engine::Event<int> ev;
  std::vector<std::string> calls;
  int ownerA = 0, ownerB = 0, ownerC = 0;
  ev.Add(&ownerA, [&](int v) {
    calls.push_back("a" + std::to_string(v));
    ev.Remove(&ownerB);  // B must not run in this call
    ev.Add(&ownerC, [&](int w) { calls.push_back("c" + std::to_string(w)); });
  });
  ev.Add(&ownerB, [&](int v) { calls.push_back("b" + std::to_string(v)); });
  EXPECT_TRUE(ev.HasListeners());
  ev.Invoke(1);
  // C was added during this call and waits for the next one, while B was removed before its turn.
  EXPECT_EQ(calls, (std::vector<std::string>{"a1"}));
  // Without this the second Invoke would run A again and add another C.
  ev.Remove(&ownerA);
  ev.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c2"}));
  ev.Remove(&ownerC);
  EXPECT_FALSE(ev.HasListeners());
}

TEST_F(Scheduling, RandomIsSeededAndStaysInItsRanges) {
  engine::Random::InitState(7);
  std::vector<int> first;
  for (int i = 0; i < 100; ++i) {
    int v = engine::Random::Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    first.push_back(v);
    float f = engine::Random::Range(1.f, 2.f);
    ASSERT_GE(f, 1.f);
    ASSERT_LE(f, 2.f);
  }
  engine::Random::InitState(7);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(engine::Random::Range(3, 6), first[static_cast<std::size_t>(i)]);
    // The result is dropped, but the draw is needed: the first loop alternated int and float
    // draws, and skipping one would shift the sequence.
    engine::Random::Range(1.f, 2.f);
  }
  // An empty int range gives its lower bound, although the upper bound is normally excluded.
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace dusk::test
