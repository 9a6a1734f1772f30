// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>

#include "platform/tween/Ease.h"

namespace dusk::test {
namespace {

using engine::Ease;
using engine::EaseValue;

// Checks easing curves against tabulated values, at their end points and through their names. Each
// table row pairs an ease with its results at three fixed times, and the loops print the ease's
// name on failure so that a bad row can be found. Two tests walk the enum by number instead, up to
// InOutBounce.
struct EaseCase {
  Ease ease;
  std::array<float, 3> at;  // values at t = 0.25, 0.5, 0.75
};

// Reference values from the closed forms (Back with overshoot 1.70158).
constexpr EaseCase kCases[] = {
    {Ease::Linear, {0.25f, 0.5f, 0.75f}},
    {Ease::InQuad, {0.0625f, 0.25f, 0.5625f}},
    {Ease::OutQuad, {0.4375f, 0.75f, 0.9375f}},
    {Ease::InOutQuad, {0.125f, 0.5f, 0.875f}},
    {Ease::InCubic, {0.015625f, 0.125f, 0.421875f}},
    {Ease::OutCubic, {0.578125f, 0.875f, 0.984375f}},
    {Ease::InOutCubic, {0.0625f, 0.5f, 0.9375f}},
    {Ease::InQuint, {0.0009765625f, 0.03125f, 0.2373047f}},
    {Ease::OutQuint, {0.7626953f, 0.96875f, 0.9990234f}},
    {Ease::InOutQuint, {0.015625f, 0.5f, 0.984375f}},
    {Ease::InSine, {0.07612047f, 0.2928932f, 0.6173166f}},
    {Ease::OutSine, {0.3826834f, 0.7071068f, 0.9238795f}},
    {Ease::InOutSine, {0.1464466f, 0.5f, 0.8535534f}},
    {Ease::InExpo, {0.005524272f, 0.03125f, 0.1767767f}},
    {Ease::OutExpo, {0.8232233f, 0.96875f, 0.9944757f}},
    {Ease::InBack, {-0.06413656f, -0.0876975f, 0.1825903f}},
    {Ease::OutBack, {0.8174097f, 1.087697f, 1.064137f}},
    {Ease::InOutBack, {-0.09968184f, 0.5f, 1.099682f}},
    {Ease::OutBounce, {0.4726562f, 0.765625f, 0.9726562f}},
    {Ease::InBounce, {0.02734375f, 0.234375f, 0.5273438f}},
};

TEST(Ease, MatchesTheClosedFormsAtSampleTimes) {
  constexpr float kTolerance = 1e-5f;
  constexpr float kTimes[] = {0.25f, 0.5f, 0.75f};
  // The position in at selects the time, so both arrays must keep the same order. For OutQuad at t
  // = 0.25 the closed form gives 1 - 0.75 * 0.75 = 0.4375, the first number in its row.
  for (const auto& c : kCases)
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(EaseValue(c.ease, kTimes[i]), c.at[i], kTolerance)
          << engine::EaseName(c.ease) << " at t = " << kTimes[i];
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneAndClampsOutsideTheRange) {
  // Relies on the enum running from 0 to InOutBounce without gaps. An ease added after InOutBounce
  // would be missed here and in the name test until both bounds are moved.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const auto ease = static_cast<Ease>(e);
    EXPECT_FLOAT_EQ(EaseValue(ease, 0), 0) << engine::EaseName(ease);
    EXPECT_FLOAT_EQ(EaseValue(ease, 1), 1) << engine::EaseName(ease);
    EXPECT_FLOAT_EQ(EaseValue(ease, -0.5f), 0) << engine::EaseName(ease);
    EXPECT_FLOAT_EQ(EaseValue(ease, 1.5f), 1) << engine::EaseName(ease);
  }
}

TEST(Ease, UnsetIsOutQuadAndOvershootShapesBack) {
  EXPECT_FLOAT_EQ(EaseValue(Ease::Unset, 0.3f), EaseValue(Ease::OutQuad, 0.3f));
  EXPECT_GT(EaseValue(Ease::OutBack, 0.6f, 3.f), EaseValue(Ease::OutBack, 0.6f));
  // With no overshoot the Back curve reduces to the cubic one: 1 + (0.5 - 1)^3 = 0.875 for both.
  EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0.f), EaseValue(Ease::OutCubic, 0.5f), 1e-6f);
}

TEST(Ease, NamesParseInTheSpellingsTemplatesUse) {
  Ease e{};
  ASSERT_TRUE(engine::ParseEase("OutQuad", e));
  EXPECT_EQ(e, Ease::OutQuad);
  ASSERT_TRUE(engine::ParseEase("in-quint", e));
  EXPECT_EQ(e, Ease::InQuint);
  ASSERT_TRUE(engine::ParseEase("inOutBack", e));
  EXPECT_EQ(e, Ease::InOutBack);
  EXPECT_FALSE(engine::ParseEase("Wobbly", e));
  // Round trip: the name printed for each ease must parse back to the same number, so two eases
  // cannot share a name.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease back{};
    ASSERT_TRUE(engine::ParseEase(engine::EaseName(static_cast<Ease>(i)), back));
    EXPECT_EQ(static_cast<int>(back), i);
  }
}

}  // namespace
}  // namespace dusk::test
