// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Tween;
using engine::Vec3;

// Checks the tween engine by stepping whole frames at 60 per second and comparing the animated
// value with one worked out by hand. A tween reads its start through a getter, writes through a
// setter, and is advanced only by those frames, so each test sets the start first, runs a span of
// time and then looks. Generic tweens mostly drive the fixture's float, while the shorthands drive
// a transform whose destruction ends them. Times sit on frame boundaries wherever an exact value
// is expected.
constexpr float kTweenTol = 1e-4f;

class TweenTest : public EngineFixture {
 protected:
  // The float that tweens made by Linear read and write. Tests that loop over cases reset it,
  // because the getter supplies the start value.
  float value = 0;
  Tween Linear(float to, float seconds) {
    return Tween::To([this] { return value; }, [this](float v) { value = v; }, to, seconds)
        .SetEase(Ease::Linear);
  }
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
  // one: 0.25 s gives 15 frames and 2.15 s gives 129.
  int Frames(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }
  void Run(double seconds) { StepFrames(Frames(seconds)); }
};

TEST_F(TweenTest, FloatTweenFollowsItsEaseFromTheFrameItWasMadeIn) {
  struct Case {
    Ease ease;
    double at;
    float expected;  // 0 -> 10 over 1 s
  };
  // Each value is 10 times the eased fraction. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, so 7.5;
  // InQuint at 0.5 is 0.5 to the fifth power, 0.03125, so 0.3125. OutBack overshoots, which is why
  // its value is above 10.
  const Case cases[] = {
      {Ease::Linear, 0.25, 2.5f},     {Ease::Linear, 0.75, 7.5f},
      {Ease::OutQuad, 0.5, 7.5f},     {Ease::InQuad, 0.5, 2.5f},
      {Ease::InOutQuad, 0.25, 1.25f}, {Ease::OutBack, 0.5, 10.87697f},
      {Ease::InQuint, 0.5, 0.3125f},  {Ease::OutQuint, 0.25, 7.626953f},
  };
  for (const auto& c : cases) {
    value = 0;
    Tween t =
        Tween::To([this] { return value; }, [this](float v) { value = v; }, 10, 1).SetEase(c.ease);
    Run(c.at);
    EXPECT_NEAR(value, c.expected, 1e-3f) << engine::EaseName(c.ease) << " at " << c.at;
    // Stopped before its second is over; otherwise it would go on writing the shared value during
    // the next case.
    t.Kill();
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Tween::To([this] { return value; }, [this](float v) { value = v; }, 1, 1);
  Run(0.5);
  // OutQuad gives 0.75 at half time where a linear tween would give 0.5, so this tells the two
  // apart.
  EXPECT_NEAR(value, 0.75f, kTweenTol);
}

TEST_F(TweenTest, CompletesOnceAtTheEndValueAndLeavesThePlay) {
  int completed = 0;
  Tween t = Linear(4, 0.5f).OnComplete([&] { ++completed; });
  EXPECT_TRUE(t.IsPlaying());
  Run(0.5);
  EXPECT_FLOAT_EQ(value, 4);
  EXPECT_EQ(completed, 1);
  // The handle still answers after the tween has left the system: complete, but no longer active.
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsActive());
  Run(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(engine().Service<engine::TweenSystem>().ActiveCount(), 0);
}

TEST_F(TweenTest, ZeroDurationSetsTheEndValueAtTheFirstStep) {
  int completed = 0;
  Linear(3, 0).OnComplete([&] { ++completed; });
  // Even with no duration nothing is written at creation; the value changes in the first step.
  EXPECT_EQ(value, 0);
  StepFrames(1);
  EXPECT_FLOAT_EQ(value, 3);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayWaitsBeforeReadingTheStartValue) {
  Linear(10, 1).SetDelay(0.5f);
  Run(0.25);
  value = 2;  // changed during the delay: the tween starts from here
  Run(0.25);
  EXPECT_FLOAT_EQ(value, 2);
  // Half of the way from 2 to 10 is 6. Had the start been read at creation, as 0, this would be 5.
  Run(0.5);
  EXPECT_NEAR(value, 6, kTweenTol);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
  struct Case {
    LoopType type;
    double at;
    float expected;
  };
  // Two loops of 1 s. At 1.25 s the second loop is a quarter done: Restart shows 2.5 again, Yoyo
  // is on its way back at 7.5. At 2.5 s both are over, Restart resting at 10 and Yoyo back at 0.
  const Case cases[] = {
      {LoopType::Restart, 1.25, 2.5f},
      {LoopType::Restart, 2.5, 10.f},
      {LoopType::Yoyo, 1.25, 7.5f},
      {LoopType::Yoyo, 2.5, 0.f},
  };
  for (const auto& c : cases) {
    value = 0;
    int steps = 0, completed = 0;
    Tween t = Linear(10, 1).SetLoops(2, c.type);
    t.OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completed; });
    Run(c.at);
    EXPECT_NEAR(value, c.expected, kTweenTol)
        << (c.type == LoopType::Yoyo ? "yoyo" : "restart") << " at " << c.at;
    // The last loop counts as a step as well as a completion, so a finished tween has 2 steps and
    // 1 completion.
    EXPECT_EQ(steps, c.at > 2 ? 2 : 1);
    EXPECT_EQ(completed, c.at > 2 ? 1 : 0);
    t.Kill();
  }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  int completed = 0, steps = 0;
  Tween t = Linear(10, 1).SetLoops(-1, LoopType::Yoyo);
  t.OnComplete([&] { ++completed; }).OnStepComplete([&] { ++steps; });
  Run(10.25);
  // Ten loops are done, an even number, so the eleventh runs forward and is a quarter of the way
  // up.
  EXPECT_NEAR(value, 2.5f, kTweenTol);
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(t.IsPlaying());
  // An endless tween has no total length and reports -1.
  EXPECT_EQ(t.Duration(), -1);
}

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroWhileUnscaledOnesRun) {
  float scaled = 0, unscaled = 0;
  Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).SetEase(Ease::Linear);
  Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  Run(0.25);
  engine().SetTimeScale(0);
  Run(0.5);
  EXPECT_NEAR(scaled, 0.25f, kTweenTol);
  EXPECT_NEAR(unscaled, 0.75f, kTweenTol);
  engine().SetTimeScale(2);
  Run(0.1);
  // At time scale 2 the 0.1 s counts double for the scaled tween, 0.25 + 0.2 = 0.45, while the
  // unscaled one gains just 0.1.
  EXPECT_NEAR(scaled, 0.45f, kTweenTol);
  EXPECT_NEAR(unscaled, 0.85f, kTweenTol);
}

TEST_F(TweenTest, DestroyingTheTargetKillsTheTweenAndNoCallbackRunsAgain) {
  GameObject* go = GameObject::Create("mover");
  int updates = 0, completed = 0, killed = 0;
  Tween t = engine::DOMove(go->transform(), {10, 0, 0}, 1);
  t.OnUpdate([&] { ++updates; }).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  Run(0.25);
  const int before = updates;
  EXPECT_EQ(before, 15);
  engine::Destroy(go);
  Run(2);
  // The frame of the Destroy call still ran (the object lives until the frame ends).
  EXPECT_EQ(updates, before + 1);
  EXPECT_EQ(completed, 0);
  // Losing the target marks the tween killed without calling OnKill, unlike an explicit Kill().
  EXPECT_EQ(killed, 0);
  EXPECT_TRUE(t.IsKilled());
  EXPECT_EQ(t.target(), nullptr);
  EXPECT_EQ(engine().Service<engine::TweenSystem>().ActiveCount(), 0);
  // A handle to the dead tween is harmless.
  t.Restart();
  t.Complete();
  Run(0.1);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, GenericTweenBoundToAComponentDiesWithIt) {
  GameObject* go = GameObject::Create("holder");
  auto* comp = go->AddComponent<engine::Component>();
  int completed = 0;
  // The lambdas know nothing of the component; SetTarget alone ties the tween's life to it.
  Linear(1, 1).SetTarget(comp).OnComplete([&] { ++completed; });
  Run(0.5);
  engine::Destroy(comp);
  Run(1);
  EXPECT_EQ(completed, 0);
  // It stood at 0.5 when the component was destroyed, and one more frame would bring it to about
  // 0.517; left alone it would have reached 1.
  EXPECT_LT(value, 0.6f);
}

TEST_F(TweenTest, RestartGoesBackToTheFirstStartValueAndCompletesAgain) {
  int completed = 0;
  value = 1;
  Tween t = Linear(5, 0.5f).OnComplete([&] { ++completed; });
  Run(0.25);
  EXPECT_NEAR(value, 3, kTweenTol);
  t.Restart();
  EXPECT_FLOAT_EQ(value, 1);  // at once, not at the next step
  Run(0.5);
  EXPECT_FLOAT_EQ(value, 5);
  // The play cut short by Restart does not count as a completion.
  EXPECT_EQ(completed, 1);
  t.Restart();  // a completed tween plays again
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_TRUE(t.IsPlaying());
  Run(0.5);
  EXPECT_EQ(completed, 2);
}

// A plain Kill leaves the value alone and calls OnKill but not OnComplete; Kill(true) first writes
// the end value and calls OnComplete.
TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
  int completedA = 0, killedA = 0, completedB = 0;
  float b = 0;
  Tween ta = Linear(10, 1).OnComplete([&] { ++completedA; }).OnKill([&] { ++killedA; });
  Tween tb = Tween::To([&] { return b; }, [&](float v) { b = v; }, 10, 1).OnComplete([&] {
    ++completedB;
  });
  Run(0.5);
  ta.Kill();
  tb.Kill(true);
  EXPECT_NEAR(value, 5, kTweenTol);
  EXPECT_FLOAT_EQ(b, 10);
  EXPECT_EQ(completedA, 0);
  EXPECT_EQ(killedA, 1);
  EXPECT_EQ(completedB, 1);
  Run(1);
  EXPECT_NEAR(value, 5, kTweenTol);
  ta.Restart();  // killed for good
  Run(0.5);
  EXPECT_NEAR(value, 5, kTweenTol);
}

TEST_F(TweenTest, CallbacksMayKillOrRestartTheirOwnTween) {
  Tween self;
  int restarts = 0;
  self = Linear(1, 0.25f);
  // The lambda holds self by reference, so it acts on the handle assigned above. The first two
  // completions restart the tween and the third lets it end; three plays of 0.25 s fit in the
  // second that is run.
  self.OnComplete([&] {
    if (++restarts < 3) self.Restart();
  });
  Run(1);
  EXPECT_EQ(restarts, 3);
  EXPECT_FLOAT_EQ(value, 1);

  float other = 0;
  int updates = 0, completed = 0;
  Tween k = Tween::To([&] { return other; }, [&](float v) { other = v; }, 1, 1);
  k.OnUpdate([&] {
     // Killed from inside its own update: the fifth call is the last, and no completion follows.
     if (++updates == 5) k.Kill();
   }).OnComplete([&] { ++completed; });
  Run(1);
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, PauseAndPlayHoldTheClock) {
  Tween t = Linear(10, 1);
  Run(0.25);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Run(0.5);
  EXPECT_NEAR(value, 2.5f, kTweenTol);
  t.Play();
  Run(0.25);
  // The 0.5 s spent paused is not counted, so only 0.25 + 0.25 s have passed for the tween.
  EXPECT_NEAR(value, 5, kTweenTol);
}

TEST_F(TweenTest, KillTweensOfTouchesOnlyThatTarget) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  engine::DOMove(a->transform(), {1, 0, 0}, 1);
  engine::DOScale(a->transform(), 2, 1);
  engine::DOMove(b->transform(), {1, 0, 0}, 1);
  Run(0.5);
  // The tweens were made on the transform but are found through its object; the result is the
  // number killed, here the move and the scale.
  EXPECT_EQ(engine::KillTweensOf(a), 2);
  Run(1);
  EXPECT_LT(a->transform().position().x, 1);
  EXPECT_FLOAT_EQ(b->transform().position().x, 1);
}

TEST_F(TweenTest, TransformShorthandsReachTheirEndValues) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({100, 0, 0});
  GameObject* go = GameObject::Create("child", parent);
  go->transform().SetLocalPosition({0, 2, 0});
  engine::DOLocalMoveY(go->transform(), 80, 0.5f);
  engine::DOScale(go->transform(), 0.8f, 0.5f);
  Run(0.5);
  EXPECT_EQ(go->transform().localPosition(), (Vec3{0, 80, 0}));
  EXPECT_EQ(go->transform().localScale(), (Vec3{0.8f, 0.8f, 0.8f}));
  engine::DOMove(go->transform(), {0, 0, 0}, 0.5f);
  Run(0.5);
  EXPECT_NEAR(go->transform().position().x, 0, kTweenTol);
  // DOMove works in world space: with the parent at x 100, world x 0 is local x -100.
  EXPECT_NEAR(go->transform().localPosition().x, -100, kTweenTol);
  engine::DOLocalMoveY(go->transform(), 5, 0.25f).SetRelative();
  Run(0.25);
  EXPECT_NEAR(go->transform().localPosition().y, 5, kTweenTol);  // the move went to world y 0
}

TEST_F(TweenTest, FromStartsAtTheGivenValueAndEndsWhereTheObjectWas) {
  GameObject* go = GameObject::Create("pop");
  // From() swaps the ends: the given 0 becomes the start and is written at once, and the scale the
  // object had, 1, becomes the end.
  engine::DOScale(go->transform(), 0, 0.5f).From();
  EXPECT_EQ(go->transform().localScale(), (Vec3{0, 0, 0}));
  Run(0.5);
  EXPECT_EQ(go->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessAskedNotTo) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->transform().SetLocalEulerAngles({0, 0, 350});
  b->transform().SetLocalEulerAngles({0, 0, 350});
  engine::DOLocalRotate(a->transform(), {0, 0, 10}, 1).SetEase(Ease::Linear);
  engine::DOLocalRotate(b->transform(), {0, 0, 10}, 1, engine::RotateMode::FastBeyond360)
      .SetEase(Ease::Linear);
  Run(0.5);
  // From 350 to 10 the short way is 20 degrees up, so halfway is 360, not wrapped to 0.
  // FastBeyond360 takes the numbers as they are, 340 degrees down, so halfway is 180.
  EXPECT_NEAR(a->transform().localEulerAngles().z, 360, kTweenTol);
  EXPECT_NEAR(b->transform().localEulerAngles().z, 180, kTweenTol);
}

TEST_F(TweenTest, PunchSwingsOutAndSettlesExactlyWhereItStarted) {
  // 10 swings per second over 1 s: swing i lasts (i + 1) / 55 s; the first reaches the punch.
  GameObject* go = GameObject::Create("bg");
  go->transform().SetLocalPosition({0, 356, 0});
  Tween t = engine::DOPunchPosition(go->transform(), {0, 125, 0}, 1, 10, 0);
  // The first peak, at about 0.0182 s, falls between frames 1 (0.0167 s) and 2 (0.0333 s), so
  // stepping would miss it. Goto lands on it: 356 + 125 = 481.
  t.Goto(1.f / 55.f);
  EXPECT_NEAR(go->transform().localPosition().y, 481, 1e-3f);
  t.Play();
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 60; ++i) {
    StepFrames(1);
    lowest = std::min(lowest, go->transform().localPosition().y);
    highest = std::max(highest, go->transform().localPosition().y);
  }
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 356);
  EXPECT_GE(lowest, 356 - 1e-3f);  // elasticity 0: never swings back past the start
  EXPECT_LE(highest, 481 + 1e-3f);

  // With elasticity 1 it swings back past the start, by less than the punch.
  GameObject* other = GameObject::Create("other");
  engine::DOPunchScale(other->transform(), {0.5f, 0.5f, 0}, 1, 10, 1);
  float smallest = 1;
  for (int i = 0; i < 60; ++i) {
    StepFrames(1);
    smallest = std::min(smallest, other->transform().localScale().x);
  }
  EXPECT_LT(smallest, 1.f);
  // A swing back as large as the punch would reach 1 - 0.5 = 0.5, so the smallest scale has to
  // stay above that.
  EXPECT_GT(smallest, 0.5f);
  EXPECT_FLOAT_EQ(other->transform().localScale().x, 1);
}

TEST_F(TweenTest, TweensMadeInACallbackStartInTheNextFrame) {
  float second = 0;
  // Both tweens have zero duration, so if the one made in the callback were stepped in the same
  // frame, second would already be 1 at the first check.
  Linear(1, 0).OnComplete(
      [&] { Tween::To([&] { return second; }, [&](float v) { second = v; }, 1, 0); });
  StepFrames(1);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_FLOAT_EQ(second, 0);
  StepFrames(1);
  EXPECT_FLOAT_EQ(second, 1);
}

// A bobbing or spinning object switched off and on again shows what it would have shown had it
// stayed on the whole time, bit for bit; tweens with callbacks along the way go on calling them.
TEST_F(TweenTest, AnEndlessTweenOnAnObjectSwitchedOffShowsOnItsReturnWhatItWouldHaveShown) {
  using Make = Tween (*)(engine::Transform&);
  struct Case {
    const char* name;
    // A plain function pointer, which the captureless lambdas below convert to, so the same recipe
    // can be applied to both objects of a pair.
    Make make;
  };
  const Case cases[] = {
      {"local move y, yoyo",
       [](engine::Transform& t) {
         return engine::DOLocalMoveY(t, 0.08f, 0.8f)
             .SetRelative()
             .SetEase(Ease::InOutSine)
             .SetLoops(-1, LoopType::Yoyo);
       }},
      {"local rotation, restart",
       [](engine::Transform& t) {
         return engine::DOLocalRotate(t, {0, 0, 170}, 0.7f).SetLoops(-1, LoopType::Restart);
       }},
      {"scale, yoyo",
       [](engine::Transform& t) {
         return engine::DOScale(t, 1.3f, 0.45f).SetLoops(-1, LoopType::Yoyo);
       }},
      {"world move, yoyo",
       [](engine::Transform& t) {
         return engine::DOMoveX(t, 3, 0.6f).SetLoops(-1, LoopType::Yoyo);
       }},
  };
  for (const auto& c : cases) {
    GameObject* stays = GameObject::Create("stays");
    GameObject* shown = GameObject::Create("shown", stays);
    // The second pair mirrors the first in position and nesting, so any difference must come from
    // the switching off. The parent is what gets switched off, so the tweened child is inactive
    // only through it.
    GameObject* pooled = GameObject::Create("pooled");
    GameObject* hidden = GameObject::Create("hidden", pooled);
    for (GameObject* go : {stays, pooled}) go->transform().SetPosition({1.5f, -2, 0});
    for (GameObject* go : {shown, hidden}) go->transform().SetLocalPosition({0.25f, 0.5f, 0});
    const Tween seen = c.make(shown->transform());
    const Tween unseen = c.make(hidden->transform());
    Run(0.3);
    pooled->SetActive(false);
    Run(2.15);
    // Checked while the object is still off: its clock must keep running. After 0.3 + 2.15 = 2.45
    // s the 0.8 s tween, for one, has finished 3 loops.
    EXPECT_EQ(unseen.CompletedLoops(), seen.CompletedLoops()) << c.name;
    EXPECT_EQ(unseen.Elapsed(false), seen.Elapsed(false)) << c.name;
    pooled->SetActive(true);
    // One frame after the return is allowed for the tween to write the transform; the comparisons
    // after it are exact, with no tolerance.
    StepFrames(1);
    EXPECT_EQ(hidden->transform().localPosition(), shown->transform().localPosition()) << c.name;
    EXPECT_EQ(hidden->transform().localEulerAngles(), shown->transform().localEulerAngles())
        << c.name;
    EXPECT_EQ(hidden->transform().localScale(), shown->transform().localScale()) << c.name;
    // These tweens never finish by themselves, so the objects are removed before the next case
    // builds its own.
    engine::Destroy(stays);
    engine::Destroy(pooled);
  }

  GameObject* pooled = GameObject::Create("pooled");
  int updates = 0;
  engine::DOLocalMoveY(pooled->transform(), 1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnUpdate([&] {
    ++updates;
  });
  StepFrames(2);
  pooled->SetActive(false);
  StepFrames(10);
  // 2 frames while on plus 10 while off: a tween with an update callback calls it in each frame
  // even when its object is hidden.
  EXPECT_EQ(updates, 12);
}

}  // namespace
}  // namespace dusk::test
