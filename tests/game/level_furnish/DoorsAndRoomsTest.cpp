// SPDX-License-Identifier: MIT
// Doors, rooms, room exits, keep-in areas and building lots.
#include <string>
#include <vector>

#include "FurnishFixture.h"
#include "frame/CommonText.h"
#include "frame/LoadedObject.h"
#include "level/player/FreshFangZi.h"
#include "level/player/FreshRoom.h"
#include "level/player/WeightedChoice.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"

namespace dusk::test {
namespace {

// Checks the weighted choice by itself against a table, then drives doors, rooms and building lots
// inside a running stage. The door tests move the hero onto a door or click on it, step frames so
// that the level can react, and read the outcome from the hero's IsRoom, the door's go and
// GetIndex, and whether the map is active. The zero-weight and lot tests build objects of their
// own and fill the candidate and weight lists before the choice is made.
struct WeightCase {
  std::vector<int> weights;
  int r;
  int chosen;
};

// Every entry has exactly as many chances as its weight: r counts through them in order.
TEST(WeightedChoice, EachEntryTakesAsManyNumbersAsItsWeight) {
  // With weights 3 and 1, r from 0 to 2 falls to entry 0 and r = 3 to entry 1. A weight of 0 takes
  // no number, so {2, 0, 2} sends r = 2 on to entry 2. No entries, or nothing but zero weights,
  // also answers 0, so a result of 0 does not prove that there is an entry to use.
  const WeightCase cases[] = {
      {{3, 1}, 0, 0}, {{3, 1}, 2, 0},    {{3, 1}, 3, 1}, {{0, 5}, 0, 1}, {{0, 5}, 4, 1},
      {{5, 0}, 4, 0}, {{2, 0, 2}, 2, 2}, {{}, 0, 0},     {{0, 0}, 0, 0},
  };
  for (const WeightCase& c : cases)
    EXPECT_EQ(game::ChooseByWeight(c.weights, c.r), c.chosen) << "r = " << c.r;
}

class Doors : public FurnishLevel {
 protected:
  // Searched from the hero's map object, which also works while that map is hidden: the position
  // is needed again just after leaving the room, before the map is back.
  engine::GameObject* DoorObject() { return hero->CurrentScene->FindPath("Rooms/Door_2"); }
  game::FreshRoom* Door() { return DoorObject()->GetComponent<game::FreshRoom>(); }
  engine::Vec2 DoorAt() { return DoorObject()->transform().position(); }
};

TEST_F(Doors, WalkingIntoADoorEntersItsRoomAndTheExitLeadsBackBelowTheDoor) {
  game::FreshRoom* door = Door();
  ASSERT_NE(door, nullptr);
  // The room is picked before the hero comes near, so this index can be compared with the one
  // after the second visit.
  const int chosen = door->GetIndex;
  EXPECT_GT(door->QuanZhong[static_cast<std::size_t>(chosen)], 0);
  engine::GameObject* map = hero->CurrentScene.get();

  HeroTo(DoorAt());
  StepFrames(2);
  ASSERT_TRUE(hero->IsRoom);
  engine::GameObject* room = door->go.get();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->parent(), nullptr) << "the room lives at the top of the scene";
  EXPECT_EQ(engine::Vec2(room->transform().position()), DoorAt());
  EXPECT_EQ(HeroAt(), engine::Vec2(room->FindPath("PlayerInit")->transform().position()));
  EXPECT_FALSE(map->activeSelf());
  EXPECT_FALSE(hud->gameObject()->FindPath("UIArrow")->activeSelf());

  HeroTo(room->FindPath("OutRoom")->transform().position());
  StepFrames(2);
  EXPECT_FALSE(hero->IsRoom);
  EXPECT_FALSE(room->activeSelf());
  // Standing on the door is what enters the room, so the way out ends three units lower.
  EXPECT_EQ(HeroAt(), (DoorAt() + engine::Vec2{0, -3}));
  EXPECT_EQ(stack().Count(), 1u) << "the loading panel covers the change";
  StepSeconds(1.1);
  EXPECT_TRUE(map->activeSelf());
  EXPECT_EQ(stack().Count(), 0u);

  // Back in: the same room as before.
  HeroTo(DoorAt());
  StepFrames(2);
  EXPECT_TRUE(hero->IsRoom);
  EXPECT_EQ(door->go.get(), room);
  EXPECT_TRUE(room->activeSelf());
  EXPECT_EQ(door->GetIndex, chosen);
}

TEST_F(Doors, AClickOnTheDoorEntersAndTheHeroStaysInside) {
  HeroTo(DoorAt() + engine::Vec2{0, -3});
  StepSeconds(0.5);  // the camera has followed
  engine::GameObject* picture = DoorObject()->FindPath("Picture");
  // A click is given in screen pixels, so the picture's place is projected through the camera as
  // it stands now; a camera still moving would make the point miss.
  const engine::Vec3 s =
      engine::Camera::main()->WorldToScreenPoint(picture->transform().position());
  input().InjectClick({s.x, s.y});
  StepFrames(2);
  ASSERT_TRUE(hero->IsRoom);
  StepSeconds(3);
  EXPECT_TRUE(hero->IsRoom) << "the tap's walk ended at the door, not at the room's exit";
}

TEST_F(Doors, AZeroWeightRoomIsNeverChosen) {
  std::vector<game::FreshRoom*> doors;
  // Sixty separate draws: if the first room had a real chance, index 1 sixty times in a row would
  // be very unlikely.
  for (int i = 0; i < 60; ++i) {
    auto* door = engine::GameObject::Create("TestDoor")->AddComponent<game::FreshRoom>();
    door->RoomList = {engine::TemplateRef("Map/Room/Store_4"),
                      engine::TemplateRef("Map/Room/Home_1")};
    door->QuanZhong = {0, 5};
    doors.push_back(door);
  }
  StepFrames(1);
  for (game::FreshRoom* door : doors) EXPECT_EQ(door->GetIndex, 1);
}

TEST_F(Doors, ASurvivorLeavingTheRoomsFloorIsBroughtBackUnlessItHasFallen) {
  HeroTo(DoorAt());
  StepFrames(2);
  ASSERT_TRUE(hero->IsRoom);
  auto make = [this] {
    engine::GameObject* go = engine::Instantiate(*game::LoadedObject::getObject("1000"));
    auto* role = game::RoleControl::Of(go);
    role->SetRoleTagAndLayer(game::CommonText::Npc, 1000);
    go->transform().SetPosition(hero->transform().position());
    return role;
  };
  game::RoleControl* alive = make();
  game::RoleControl* fallen = make();
  StepFrames(3);
  ASSERT_TRUE(alive->isEnable);
  ASSERT_TRUE(fallen->isEnable);
  StepSeconds(1.5);  // both have walked to their places beside the hero and stand
  fallen->NpcHit(fallen->HP, true);
  // Both go to the same far spot, so having fallen is the only difference between them.
  const engine::Vec2 outside = HeroAt() + engine::Vec2{0, 30};
  alive->transform().SetPosition({outside.x, outside.y, 0});
  fallen->transform().SetPosition({outside.x, outside.y, 0});
  StepFrames(2);
  EXPECT_LT(engine::Vec2::Distance(alive->transform().position(), HeroAt()), 0.5f);
  // Left where it lay (up to the rounding of its body's float position).
  EXPECT_LT(engine::Vec2::Distance(fallen->transform().position(), outside), 0.01f);
}

TEST_F(Doors, ALotBecomesAHouseChosenByWeightAtItsCentre) {
  engine::GameObject* go = engine::GameObject::Create("FangZi_T");
  // Kept inactive while it is put together, because the house is built on activation: House() is
  // read below without a frame in between.
  go->SetActive(false);
  go->transform().SetPosition({30, 30, 0});
  go->transform().SetLocalScale({4, 4, 1});  // the lot's marker as laid out
  go->AddComponent<engine::SpriteRenderer>();
  auto* lot = go->AddComponent<game::FreshFangZi>();
  lot->FangZiList = {engine::TemplateRef("Map/FangZi/Ruin_4x4"),
                     engine::TemplateRef("Map/FangZi/Cottage_4x4")};
  lot->QuanZhong = {0, 1};
  go->SetActive(true);
  ASSERT_NE(lot->House(), nullptr);
  EXPECT_EQ(lot->House()->name(), "Cottage_4x4");
  EXPECT_EQ(lot->House()->parent(), go);
  EXPECT_EQ(engine::Vec2(lot->House()->transform().position()), engine::Vec2(30, 30));
  // The lot's scale has to return to 1, or the house, as its child, would be drawn four times too
  // large.
  EXPECT_EQ(go->transform().localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_FALSE(go->GetComponent<engine::SpriteRenderer>()->enabled());
}

}  // namespace
}  // namespace dusk::test
