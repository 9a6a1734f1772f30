// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenSystem.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Vec3;

// Tests sequences that play tweens, pauses and callbacks on one timeline. The fixture supplies two
// floats to animate and a list of events stamped with the frame they fired in. Tests build a
// sequence, step the engine by a number of frames and compare the floats with hand-worked values.
// Sixty frames make one second, so an event at 1 s carries frame 60.
constexpr float kTol = 1e-4f;

class SequenceTest : public EngineFixture {
 protected:
  float x = 0, y = 0;
  std::vector<std::string> events;
  // The linear ease makes the expected value simply the fraction of time elapsed. The lambdas
  // capture the fixture, so the tween reads and writes x itself.
  Tween LinearX(float to, float seconds) {
    return Tween::To([this] { return x; }, [this](float v) { x = v; }, to, seconds)
        .SetEase(Ease::Linear);
  }
  Tween LinearY(float to, float seconds) {
    return Tween::To([this] { return y; }, [this](float v) { y = v; }, to, seconds)
        .SetEase(Ease::Linear);
  }
  // The frame number is read when the callback fires, not when Mark is called, so an event such as
  // "cb@60" shows both the order and the time.
  std::function<void()> Mark(std::string what) {
    return [this, what] { events.push_back(what + "@" + std::to_string(engine().frameCount())); };
  }
  // Adding 0.5 rounds to the nearest frame. Plain truncation could lose a frame when a product
  // such as 0.35 * 60 lands just below 21.
  void Run(double seconds) { StepFrames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(SequenceTest, PlaysItsItemsOneAfterTheOtherWithIntervalsAndCallbacks) {
  auto s = Sequence::Create();
  s.Append(LinearX(1, 0.5f))
      .AppendInterval(0.5f)
      .AppendCallback(Mark("cb"))
      .Append(LinearY(1, 0.5f))
      .OnComplete(Mark("done"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  Run(0.25);
  EXPECT_NEAR(x, 0.5f, kTol);
  EXPECT_EQ(y, 0);
  // Now at 0.75 s, inside the interval: x is done, but the callback is not due until 0.5 + 0.5 = 1
  // s, which is frame 60.
  Run(0.5);
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_TRUE(events.empty());
  Run(0.5);
  EXPECT_NEAR(y, 0.5f, kTol);
  Run(0.25);
  EXPECT_FLOAT_EQ(y, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"cb@60", "done@90"}));
  EXPECT_TRUE(s.IsComplete());
}

TEST_F(SequenceTest, JoinAndInsertPlayAlongside) {
  auto s = Sequence::Create();
  // Join starts y together with the tween appended last, at 0 s, while InsertCallback takes a time
  // on the sequence itself: 0.25 s is frame 15. The length is that of the longest item, so it
  // stays 1.
  s.Append(LinearX(1, 1)).Join(LinearY(2, 0.5f)).InsertCallback(0.25f, Mark("quarter"));
  Run(0.5);
  EXPECT_NEAR(x, 0.5f, kTol);
  EXPECT_FLOAT_EQ(y, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"quarter@15"}));
  EXPECT_FLOAT_EQ(s.Duration(), 1);
}

TEST_F(SequenceTest, ANestedTweensDelayAndLoopsCountTowardsItsLength) {
  auto s = Sequence::Create();
  // The delay counts once and the loops multiply only the playing time: 0.5 + 2 * 0.25 = 1 s.
  s.Append(LinearX(1, 0.25f).SetDelay(0.5f).SetLoops(2)).AppendCallback(Mark("end"));
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  Run(0.4);
  EXPECT_EQ(x, 0);
  Run(0.25);
  EXPECT_NEAR(x, 0.6f, kTol);  // 0.15 s into its first loop
  Run(0.35);
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"end@60"}));
}

TEST_F(SequenceTest, FiniteLoopsReplayCallbacksAndCompleteOnce) {
  int steps = 0, calls = 0, done = 0;
  auto s = Sequence::Create();
  s.Append(LinearX(1, 0.25f))
      .AppendCallback([&] { ++calls; })
      .SetLoops(3)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++done; });
  Run(0.35);
  EXPECT_NEAR(x, 0.4f, kTol);  // second loop restarted from the start value
  EXPECT_EQ(calls, 1);
  Run(1);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(x, 1);
}

TEST_F(SequenceTest, EndlessLoopOfScaleThenRiseRewindsBothEachTime) {
  // The tutorial hand: scale to 0.8 over 0.5 s, then local y to 80 over 1.5 s, for ever.
  GameObject* hand = GameObject::Create("hand");
  auto s = Sequence::Create();
  s.Append(engine::DOScale(hand->transform(), 0.8f, 0.5f))
      .Append(engine::DOLocalMoveY(hand->transform(), 80, 1.5f))
      .SetLoops(-1);
  Run(1.25);  // 0.75 s into the rise (OutQuad: 0.75 of the way)
  EXPECT_NEAR(hand->transform().localScale().x, 0.8f, kTol);
  EXPECT_NEAR(hand->transform().localPosition().y, 60, 1e-3f);
  Run(1);  // 0.25 s into the second loop
  EXPECT_NEAR(hand->transform().localScale().x, 1 - 0.2f * 0.75f, kTol);
  EXPECT_FLOAT_EQ(hand->transform().localPosition().y, 0);
  // Twenty seconds are ten whole loops of 2 s, so the hand is at the same point as before, with a
  // scale of 0.85.
  Run(20);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(hand->transform().localScale().x, 1 - 0.2f * 0.75f, kTol);
}

TEST_F(SequenceTest, NestedTweensReadTheirStartWhenReached) {
  // The defeat screen: move to (0, 356, 0), then punch up from there, then show the texts.
  GameObject* bg = GameObject::Create("Bg");
  bg->transform().SetLocalPosition({0, 900, 0});
  auto s = Sequence::Create();
  s.Append(engine::DOLocalMove(bg->transform(), {0, 356, 0}, 0.3f).SetEase(Ease::InQuint))
      .Append(engine::DOPunchPosition(bg->transform(), {0, 125, 0}, 1, 10, 0))
      .AppendCallback(Mark("texts"))
      .SetUpdate(true);
  engine().SetTimeScale(0);
  float highest = 0;
  // 78 frames are 1.3 s: 0.3 s of moving and 1 s of punching. The move comes down from 900, so the
  // first 18 frames are left out of the peak, which should be near 356 + 125 = 481. Ending at
  // exactly 356 shows that the punch took its base when it was reached, not when it was built.
  for (int i = 0; i < 78; ++i) {
    StepFrames(1);
    if (engine().frameCount() > 18) highest = std::max(highest, bg->transform().localPosition().y);
  }
  EXPECT_EQ(bg->transform().localPosition(), (Vec3{0, 356, 0}));
  EXPECT_NEAR(highest, 481, 15);
  EXPECT_EQ(events, (std::vector<std::string>{"texts@78"}));
}

TEST_F(SequenceTest, ScaledSequenceWaitsAtTimeScaleZeroAndUnscaledRuns) {
  int scaledDone = 0, unscaledDone = 0;
  // The handles are dropped at once and the sequences still run, so a handle does not keep its
  // sequence alive.
  Sequence::Create().AppendInterval(0.5f).AppendCallback([&] { ++scaledDone; });
  Sequence::Create().AppendInterval(0.5f).AppendCallback([&] { ++unscaledDone; }).SetUpdate(true);
  engine().SetTimeScale(0);
  Run(1);
  EXPECT_EQ(scaledDone, 0);
  EXPECT_EQ(unscaledDone, 1);
  engine().SetTimeScale(1);
  Run(0.5);
  EXPECT_EQ(scaledDone, 1);
}

TEST_F(SequenceTest, YoyoPlaysBackwardsWithoutCallbacks) {
  int calls = 0;
  auto s = Sequence::Create();
  s.Append(LinearX(1, 0.5f)).AppendCallback([&] { ++calls; }).Append(LinearY(1, 0.5f));
  s.SetLoops(2, LoopType::Yoyo);
  // One second forward, then 0.25 s back. Playing in reverse undoes the last item first, so y has
  // fallen to 0.5 while x is still 1.
  Run(1.25);  // a quarter of the way back: y is going down
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_NEAR(y, 0.5f, kTol);
  Run(0.75);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 0);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(s.IsComplete());
}

TEST_F(SequenceTest, DestroyingANestedTweensTargetKillsTheSequenceWithoutCallbacks) {
  GameObject* card = GameObject::Create("card");
  int calls = 0, done = 0;
  auto s = Sequence::Create();
  s.Append(engine::DOScale(card->transform(), 2, 0.5f))
      .AppendCallback([&] { ++calls; })
      .Append(LinearX(1, 0.5f))
      .OnComplete([&] { ++done; });
  Run(0.25);
  engine::Destroy(card);
  Run(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(x, 0);
  EXPECT_TRUE(s.IsKilled());
}

TEST_F(SequenceTest, SequenceTargetAndKillTweensOf) {
  GameObject* panel = GameObject::Create("panel");
  int calls = 0;
  auto s = Sequence::Create();
  // An interval and a callback have no object of their own, so SetTarget is what lets KillTweensOf
  // find this sequence.
  s.AppendInterval(0.5f).AppendCallback([&] { ++calls; }).SetTarget(panel);
  Run(0.25);
  EXPECT_EQ(engine::KillTweensOf(panel), 1);
  Run(1);
  EXPECT_EQ(calls, 0);
}

TEST_F(SequenceTest, KillStopsEveryNestedTweenAndRestartReplaysFromTheStart) {
  auto s = Sequence::Create();
  s.Append(LinearX(1, 0.5f)).Append(LinearY(1, 0.5f));
  Run(0.75);
  // Restart rewinds at once: x was 1 and y 0.5, and both read 0 before another frame is stepped.
  s.Restart();
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 0);
  Run(0.25);
  EXPECT_NEAR(x, 0.5f, kTol);
  s.Kill();
  Run(1);
  EXPECT_NEAR(x, 0.5f, kTol);
  EXPECT_FLOAT_EQ(y, 0);
  EXPECT_EQ(engine().Service<engine::TweenSystem>().ActiveCount(), 0);
}

TEST_F(SequenceTest, NestedTweensIgnoreTheirOwnControlsAndCannotJoinTwice) {
  Tween t = LinearX(1, 0.5f);
  auto a = Sequence::Create();
  a.Append(t);
  auto b = Sequence::Create();
  b.Append(t);  // refused with a warning
  EXPECT_FLOAT_EQ(b.Duration(), 0);
  // Once a tween is nested, Kill and Pause on its own handle do nothing, and sequence a still
  // brings x to 1.
  t.Kill();
  t.Pause();
  Run(0.5);
  EXPECT_FLOAT_EQ(x, 1);
}

TEST_F(SequenceTest, OnlyCallbacksCompleteAtTheFirstStep) {
  auto s = Sequence::Create();
  s.AppendCallback(Mark("a")).AppendCallback(Mark("b")).OnComplete(Mark("done"));
  // A sequence of zero length fires nothing while it is being built. All of it, completion
  // included, happens in order within the first step.
  StepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"a@1", "b@1", "done@1"}));
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
  Sequence s = Sequence::Create();
  int after = 0;
  // Both callbacks are due at time 0, in the same step, so the kill has to stop the rest of that
  // step as well as later ones.
  s.AppendCallback([&] { s.Kill(); }).AppendCallback([&] { ++after; }).Append(LinearX(1, 0.5f));
  Run(1);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(x, 0);
}

}  // namespace
}  // namespace dusk::test
