// SPDX-License-Identifier: MIT
// The rooms behind the doors and the content the maps' points draw on: each room of the library
// laid out as the game makes it (at its door), and every stage with survivors to recruit and
// zombies that grow harder with the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/CsvCtr.h"
#include "data/rows/RefreshData.h"
#include "level/player/DaoJuFresh.h"
#include "level/player/FreshRoom.h"
#include "level/player/OutNpcComeBack.h"
#include "level/player/OutRoom.h"
#include "level/roles/ZombieInitBox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider2D.h"
#include "support/EngineFixture.h"

namespace game::furnishings {
namespace {

constexpr int kMapCount = 17;

engine::Vec2 Pos(engine::GameObject* go) { return go->transform().position(); }

std::vector<engine::GameObject*> Children(engine::GameObject* go) {
  std::vector<engine::GameObject*> out;
  if (go)
    for (auto& c : go->children()) out.push_back(c.get());
  return out;
}

std::vector<std::string> RoomNames() {
  std::vector<std::string> out;
  for (const char* kind : {"Home", "Shop", "Store"})
    for (int n = 1; n <= 5; ++n) out.push_back(std::string(kind) + "_" + std::to_string(n));
  return out;
}

class RoomLibrary : public dusk::test::EngineFixture,
                    public ::testing::WithParamInterface<std::string> {};

// A room is made at its door: its floor lies just above the door, the hero arrives clear of the
// exit, and the exit and every point can be walked to on the room's own paths.
TEST_P(RoomLibrary, StandsAboveItsDoorWithItsExitAndPointsInReach) {
  auto tmpl = engine::Resources::LoadTemplate("Map/Room/" + GetParam());
  ASSERT_TRUE(tmpl);
  const engine::Vec2 door{37.5f, 21.4f};
  // Built asleep under a holder so the ambush box can be held back before the room wakes.
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  holder->transform().SetPosition({door.x, door.y, 0});
  engine::GameObject* room = engine::Instantiate(*tmpl, holder);
  for (auto* box : room->GetComponentsInChildren<ZombieInitBox>(true)) {
    EXPECT_TRUE(box->IsRoom);
    box->SetEnabled(false);
  }
  holder->SetActive(true);

  auto* surface = room->GetComponent<engine::NavMeshSurface>();
  ASSERT_NE(surface, nullptr);
  ASSERT_NE(surface->mesh(), nullptr);
  const engine::NavMesh& mesh = *surface->mesh();
  EXPECT_GE(mesh.bounds().y, door.y + 0.5f);
  EXPECT_LE(std::fabs(mesh.bounds().x + mesh.bounds().width / 2 - door.x), 0.5f);

  engine::GameObject* entry = room->FindPath("PlayerInit");
  engine::GameObject* exit = room->FindPath("OutRoom");
  engine::GameObject* keepIn = room->FindPath("OutNpcComeBack");
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(exit, nullptr);
  ASSERT_NE(keepIn, nullptr);
  EXPECT_EQ(exit->parent(), room) << "the exit hides its parent, the room";
  EXPECT_NE(exit->GetComponent<OutRoom>(), nullptr);
  EXPECT_NE(keepIn->GetComponent<OutNpcComeBack>(), nullptr);
  auto* exitBox = exit->GetComponent<engine::BoxCollider2D>();
  ASSERT_NE(exitBox, nullptr);
  EXPECT_TRUE(exitBox->isTrigger);
  EXPECT_TRUE(keepIn->GetComponent<engine::BoxCollider2D>()->isTrigger);
  EXPECT_GT(engine::Vec2::Distance(Pos(entry), Pos(exit)), exitBox->size.y / 2 + 1.5f);
  auto reaches = [&mesh](engine::Vec2 from, engine::Vec2 to, float tolerance) {
    auto path = mesh.FindPath(from, to);
    return !path.empty() && engine::Vec2::Distance(path.back(), to) <= tolerance;
  };
  EXPECT_TRUE(reaches(Pos(entry), Pos(exit), 1.0f));
  auto points = Children(room->FindPath("RefreshPoints"));
  EXPECT_FALSE(points.empty());
  for (auto* p : points) {
    auto* fresh = p->GetComponent<DaoJuFresh>();
    ASSERT_NE(fresh, nullptr) << p->name();
    EXPECT_TRUE(fresh->IsRoom);
    EXPECT_GE(fresh->ID, 20);
    EXPECT_TRUE(reaches(Pos(entry), Pos(p), 0.6f)) << p->name();
  }
  EXPECT_FALSE(engine::Log::Contains("[error]"));
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomLibrary, ::testing::ValuesIn(RoomNames()),
                         [](const auto& info) { return info.param; });

class MapContent : public dusk::test::EngineFixture {
 protected:
  engine::GameObject* Place(int index) {
    auto tmpl = engine::Resources::LoadTemplate("Map/Map" + std::to_string(index));
    return tmpl ? engine::Instantiate(*tmpl) : nullptr;
  }
};

// The survivors a player recruits come from the maps' points, so every stage offers some; the
// zombie points offer every kind somewhere across the stages, the bosses only late.
TEST_F(MapContent, EveryStageHasSurvivorsAndTheZombiesHardenWithTheStages) {
  CsvCtr csv;
  ASSERT_TRUE(csv.ok()) << csv.error();
  std::map<int, int> firstStage;  // zombie id -> first stage that may put it down
  for (int stage = 0; stage < kMapCount; ++stage) {
    engine::GameObject* map = Place(stage);
    ASSERT_NE(map, nullptr);
    int survivors = 0;
    for (auto* p : Children(map->FindPath("RefreshPoints"))) {
      const RefreshData* row = csv.GetDaoJuRefreshInfo(p->GetComponent<DaoJuFresh>()->ID);
      ASSERT_NE(row, nullptr) << p->name();
      for (int id : row->ShuaXinId) {
        if (id >= DaoJuFresh::kFirstRole && id <= DaoJuFresh::kLastRole) ++survivors;
        if (id >= DaoJuFresh::kFirstZombie && !firstStage.count(id) && stage > 0)
          firstStage[id] = stage;
      }
    }
    EXPECT_GT(survivors, 0) << "Map" << stage;
    engine::Destroy(map);
    StepFrames(1);
  }
  for (int id = 5001; id <= 5010; ++id) EXPECT_TRUE(firstStage.count(id)) << id;
  // Common kinds from the start, elites from stage 4, bosses from stage 9.
  for (int id : {5001, 5002, 5004}) EXPECT_LE(firstStage[id], 2) << id;
  for (int id : {5003, 5005, 5006, 5008}) EXPECT_GE(firstStage[id], 4) << id;
  for (int id : {5007, 5009, 5010}) EXPECT_GE(firstStage[id], 9) << id;
}

// A door lists every room of its kind; the ambush rooms and the dens with their spawn boxes
// have no weight (are never chosen) before the later stages.
TEST_F(MapContent, HarderRoomsOpenOnlyInLaterStages) {
  for (int stage = 0; stage < kMapCount; ++stage) {
    engine::GameObject* map = Place(stage);
    ASSERT_NE(map, nullptr);
    for (auto* door : Children(map->FindPath("Rooms"))) {
      auto* fresh = door->GetComponent<FreshRoom>();
      ASSERT_NE(fresh, nullptr);
      for (std::size_t i = 0; i < fresh->RoomList.size(); ++i) {
        const engine::Template* room = fresh->RoomList[i].get();
        ASSERT_NE(room, nullptr);
        bool den = false;
        for (const auto& child : room->root()["children"])
          if (child["name"] == "SpawnBoxes") den = true;
        if (den && stage < 8) {
          EXPECT_EQ(fresh->QuanZhong[i], 0) << "Map" << stage << " " << fresh->RoomList[i].name();
        }
      }
    }
    engine::Destroy(map);
    StepFrames(1);
  }
}

}  // namespace
}  // namespace game::furnishings
