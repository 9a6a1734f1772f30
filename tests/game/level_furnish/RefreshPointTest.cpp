// SPDX-License-Identifier: MIT
// Refresh points: a map point tries while the hero stands in it, first at once and then a full
// wait after the last thing it put down has gone; a room point tries once per visit by the wall
// clock.
#include <string>

#include "FurnishFixture.h"
#include "frame/CommonText.h"
#include "level/player/Weapon.h"
#include "platform/core/Clock.h"

namespace dusk::test {
namespace {

engine::GameObject* Thing(game::DaoJuFresh* point) {
  engine::GameObject* go = point->gameObject();
  return go->childCount() > 0 ? go->GetChild(0) : nullptr;
}

/// Takes what lies at the point away, as a pick-up or a recruit does.
void TakeAway(game::DaoJuFresh* point) {
  engine::GameObject* thing = Thing(point);
  ASSERT_NE(thing, nullptr);
  thing->SetParent(nullptr);
  engine::Destroy(thing);
}

TEST_F(FurnishLevel, AMapPointTriesAtOnceWhileTheHeroStandsInItAndNeverAddsASecondThing) {
  // A gun: the hero leaves weapons lying for the band, so it stays where it was put down.
  game::DaoJuFresh* here = Point(StartPoint(), {122}, 100, 5);
  game::DaoJuFresh* away = Point(StartPoint() + engine::Vec2{0, 8}, {122}, 100, 5);
  StepFrames(3);
  EXPECT_EQ(here->PlayerInNumber, game::DaoJuFresh::kHeroInside);
  ASSERT_NE(Thing(here), nullptr) << "the first try is due at once";
  EXPECT_EQ(Thing(here)->GetComponent<game::Weapon>()->id, 122);
  EXPECT_FALSE(here->gameObject()->GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_EQ(Thing(away), nullptr) << "nobody stands in it";

  StepSeconds(12);
  EXPECT_EQ(here->gameObject()->childCount(), 1) << "what lies there is never joined by more";

  // Once it is taken the wait starts: a full five seconds of standing there.
  TakeAway(here);
  StepSeconds(4.8);
  EXPECT_EQ(Thing(here), nullptr);
  StepSeconds(0.4);
  EXPECT_NE(Thing(here), nullptr);
}

// What a point puts down at the hero's feet is picked up at once, and the wait starts.
TEST_F(FurnishLevel, TheHeroPicksUpWhatThePointPutsDownAndThePointWaitsAgain) {
  const int food = hero->CurrentFoodNumber;
  game::DaoJuFresh* point = Point(StartPoint(), {6}, 100, 5);  // a drumstick
  StepFrames(10);
  EXPECT_EQ(Thing(point), nullptr) << "taken";
  EXPECT_GT(hero->CurrentFoodNumber, food);
  EXPECT_EQ(hud->GetCurrentFoodNumber(), hero->CurrentFoodNumber);
  EXPECT_FALSE(point->OReadyFresh);
  EXPECT_LT(point->TimeLerp, 0.2f) << "the wait started when the drumstick was taken";
}

TEST_F(FurnishLevel, AFailedTryWaitsAFullRefreshTime) {
  game::DaoJuFresh* point = Point(StartPoint(), {12}, 0, 5);
  StepFrames(3);
  EXPECT_LT(point->TimeLerp, 0.1f) << "the first try came and missed";
  StepSeconds(4.8);
  EXPECT_NEAR(point->TimeLerp, 4.8f, 0.1f) << "no try in between";
  StepSeconds(0.4);
  EXPECT_LT(point->TimeLerp, 0.3f) << "the next try after five seconds";
  EXPECT_EQ(Thing(point), nullptr);
}

TEST_F(FurnishLevel, AThirtyPercentPointPutsSomethingDownAboutThreeTriesInTen) {
  game::DaoJuFresh* point = Point({30, 30}, {12}, 30, 5);
  int hits = 0;
  for (int i = 0; i < 1000; ++i) {
    point->FreshDaoJu();
    ASSERT_EQ(point->OReadyFresh, Thing(point) != nullptr);
    if (Thing(point)) {
      ++hits;
      TakeAway(point);
    }
  }
  EXPECT_GT(hits, 250);
  EXPECT_LT(hits, 350);
}

struct PutDownCase {
  const char* name;
  int id;
  const char* tag;  // a role's tag, or "" for an item on the ground
};

class PutsDown : public FurnishLevel, public ::testing::WithParamInterface<PutDownCase> {};

TEST_P(PutsDown, TheRightThingAtThePointsCentre) {
  const PutDownCase c = GetParam();
  game::DaoJuFresh* point = Point({30, 30}, {c.id}, 100, 5);
  point->FreshDaoJu();
  engine::GameObject* thing = Thing(point);
  ASSERT_NE(thing, nullptr);
  EXPECT_EQ(engine::Vec2(thing->transform().position()), engine::Vec2(30, 30));
  if (*c.tag) {
    auto* role = game::RoleControl::Of(thing);
    ASSERT_NE(role, nullptr);
    EXPECT_TRUE(thing->CompareTag(c.tag));
    EXPECT_EQ(role->RoleJueSeID, c.id);
    EXPECT_FALSE(role->isEnable) << "a survivor waits to be recruited";
  } else {
    ASSERT_NE(thing->GetComponent<game::Weapon>(), nullptr);
    EXPECT_EQ(thing->GetComponent<game::Weapon>()->id, c.id);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PutsDown,
                         ::testing::Values(PutDownCase{"food", 1, ""}, PutDownCase{"gun", 122, ""},
                                           PutDownCase{"survivor", 1003, "Npc"},
                                           PutDownCase{"zombie", 5003, "Enemy"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Room points count the wall clock (it goes on while the game is paused or closed) from the
// last visit that refreshed; game time does not count.
TEST_F(FurnishLevel, ARoomPointRefreshesByTheWallClockOncePerVisit) {
  engine::Clock::UseFake(engine::DateTime{2026, 1, 15, 10, 0, 0}, false);
  game::DaoJuFresh* point = Point({30, 30}, {12}, 100, 30, true, false);
  engine::GameObject* room = point->gameObject();
  room->SetActive(true);
  ASSERT_NE(Thing(point), nullptr) << "the first visit always refreshes";
  StepFrames(2);
  TakeAway(point);
  room->SetActive(false);  // left after a visit that refreshed: the wait starts now

  engine::Clock::Advance(20);
  room->SetActive(true);
  EXPECT_EQ(Thing(point), nullptr) << "back too soon";
  StepSeconds(60);  // a long visit in game time changes nothing
  EXPECT_EQ(Thing(point), nullptr);
  room->SetActive(false);  // a visit without a refresh keeps the old time stamp

  engine::Clock::Advance(11);  // 31 s since the refreshed visit was left
  room->SetActive(true);
  EXPECT_NE(Thing(point), nullptr);
  room->SetActive(false);
  engine::Clock::Advance(31);
  room->SetActive(true);
  EXPECT_EQ(point->gameObject()->childCount(), 1) << "what still lies there is not joined";
}

}  // namespace
}  // namespace dusk::test
