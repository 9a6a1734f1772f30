// SPDX-License-Identifier: MIT
// The generated map templates (tools/maps) as the level places them: every child the level code
// looks up by name, and a way from the start to the end and to every point on the walkable area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/CsvCtr.h"
#include "level/player/DaoJuFresh.h"
#include "level/player/FreshFangZi.h"
#include "level/player/FreshRoom.h"
#include "level/player/PlayerEndPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

constexpr int kMapCount = 17;  // 0 tutorial, 1..16 the stages (endless mode draws from 1..16)

engine::Vec2 Pos(engine::GameObject* go) {
  engine::Vec3 p = go->transform().position();
  return {p.x, p.y};
}

float Dist(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

std::vector<engine::GameObject*> Children(engine::GameObject* go) {
  std::vector<engine::GameObject*> out;
  if (go)
    for (auto& c : go->children()) out.push_back(c.get());
  return out;
}

/// The refresh table number in a name "RefreshPoint_<n>", or -1.
int RefreshNumber(const std::string& name) {
  const std::string prefix = "RefreshPoint_";
  if (!StartsWith(name, prefix)) return -1;
  std::string digits = name.substr(prefix.size());
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(),
                                     [](unsigned char c) { return std::isdigit(c) != 0; }))
    return -1;
  return std::stoi(digits);
}

// The fixture registers the game's component types (game::RegisterAllComponents), as the level
// has them: a type a map names but the game does not register is logged as unknown.
class MapTemplates : public dusk::test::EngineFixture {
 protected:
  engine::GameObject* Place(int index) {
    std::string name = "Map/Map" + std::to_string(index);
    auto tmpl = engine::Resources::LoadTemplate(name);
    if (!tmpl) return nullptr;
    return engine::Instantiate(*tmpl);
  }

  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& line : engine::Log::Lines())
      if (StartsWith(line, "[error]")) out.push_back(line);
    return out;
  }

  /// Whether the mesh's path from `from` towards `to` ends within `tolerance` of `to`.
  static bool Reaches(const engine::NavMesh& mesh, engine::Vec2 from, engine::Vec2 to,
                      float tolerance = 0.6f) {
    auto path = mesh.FindPath(from, to);
    return !path.empty() && Dist(path.back(), to) <= tolerance;
  }
};

class EachMap : public MapTemplates, public ::testing::WithParamInterface<int> {};

TEST_P(EachMap, LoadsWithoutErrorsAndHoldsTheNamedChildren) {
  engine::GameObject* map = Place(GetParam());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->name(), "Map" + std::to_string(GetParam()));
  EXPECT_FALSE(engine::Log::Contains("unknown component type"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();

  for (const char* path : {"PlayerInitPoint", "PlayerEndPoint", "ZhangAiWu", "ZhangAiWu/dengguang",
                           "Ground", "RefreshPoints", "SpawnBoxes", "Rooms", "EndPoint"})
    EXPECT_NE(map->FindPath(path), nullptr) << path;

  // The lamp root holds groups, the groups hold lamps; a lamp is a glow, dark by day.
  auto groups = Children(map->FindPath("ZhangAiWu/dengguang"));
  ASSERT_FALSE(groups.empty());
  int lamps = 0;
  for (auto* group : groups)
    for (auto* lamp : Children(group)) {
      ++lamps;
      EXPECT_FALSE(lamp->activeSelf()) << group->name() << "/" << lamp->name();
      EXPECT_NE(lamp->GetComponent<engine::SpriteRenderer>(), nullptr) << lamp->name();
    }
  EXPECT_GE(lamps, 4);

  // The end point's trigger surrounds the position the controller reads.
  auto* end = map->FindPath("EndPoint");
  auto* endBox = end->GetComponent<engine::BoxCollider2D>();
  ASSERT_NE(endBox, nullptr);
  EXPECT_TRUE(endBox->isTrigger);
  EXPECT_LT(Dist(Pos(end), Pos(map->FindPath("PlayerEndPoint"))), 0.01f);
}

TEST_P(EachMap, PointsNameRefreshRowsAndSpawnBoxesHoldPoints) {
  CsvCtr csv;
  ASSERT_TRUE(csv.ok()) << csv.error();
  engine::GameObject* map = Place(GetParam());
  ASSERT_NE(map, nullptr);

  auto points = Children(map->FindPath("RefreshPoints"));
  EXPECT_GE(points.size(), 5u);
  for (auto* p : points) {
    int n = RefreshNumber(p->name());
    ASSERT_GE(n, 1) << p->name();
    EXPECT_NE(csv.GetDaoJuRefreshInfo(n), nullptr) << p->name();
    auto* box = p->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr) << p->name();
    EXPECT_TRUE(box->isTrigger);
  }

  auto boxes = Children(map->FindPath("SpawnBoxes"));
  EXPECT_GE(boxes.size(), 1u);
  for (auto* b : boxes) {
    auto* box = b->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr) << b->name();
    EXPECT_TRUE(box->isTrigger);
    EXPECT_GE(b->childCount(), 2) << b->name();
    for (auto* pt : Children(b)) {
      engine::Vec2 local{pt->transform().localPosition().x, pt->transform().localPosition().y};
      EXPECT_LE(std::fabs(local.x), box->size.x / 2) << b->name() << "/" << pt->name();
      EXPECT_LE(std::fabs(local.y), box->size.y / 2) << b->name() << "/" << pt->name();
    }
  }
}

TEST_P(EachMap, EndLiesAcrossTheTownAndEverythingIsReachable) {
  engine::GameObject* map = Place(GetParam());
  ASSERT_NE(map, nullptr);
  auto* surface = map->GetComponent<engine::NavMeshSurface>();
  ASSERT_NE(surface, nullptr);
  ASSERT_NE(surface->mesh(), nullptr);
  const engine::NavMesh& mesh = *surface->mesh();

  engine::Vec2 start = Pos(map->FindPath("PlayerInitPoint"));
  engine::Vec2 end = Pos(map->FindPath("PlayerEndPoint"));
  engine::Rect town = mesh.bounds();
  EXPECT_GE(Dist(start, end), 0.6f * town.width) << "the end is too near the start";
  EXPECT_TRUE(mesh.Contains(start));
  EXPECT_TRUE(Reaches(mesh, start, end));
  // The way reads on screen: no long detour round a blockade the end pointer does not show.
  const auto way = mesh.FindPath(start, end);
  float walk = 0;
  for (std::size_t i = 1; i < way.size(); ++i) walk += Dist(way[i - 1], way[i]);
  EXPECT_LE(walk, 1.5f * Dist(start, end)) << "a way of " << walk << " for " << Dist(start, end);

  for (auto* p : Children(map->FindPath("RefreshPoints")))
    EXPECT_TRUE(Reaches(mesh, start, Pos(p))) << p->name() << " at " << Pos(p).x << "," << Pos(p).y;
  for (auto* b : Children(map->FindPath("SpawnBoxes")))
    for (auto* pt : Children(b))
      EXPECT_TRUE(Reaches(mesh, start, Pos(pt))) << b->name() << "/" << pt->name();
  for (auto* door : Children(map->FindPath("Rooms"))) {
    // Leaving a room puts the hero three units below its door.
    engine::Vec2 at = Pos(door);
    EXPECT_TRUE(Reaches(mesh, start, {at.x, at.y - 3})) << door->name();
    EXPECT_TRUE(Reaches(mesh, start, at)) << door->name();
  }

  // Every solid wall stands off the walkable area, so physics and paths agree.
  int solids = 0;
  const int wall = engine::Layers::NameToLayer("Wall");
  for (auto* box : map->FindPath("ZhangAiWu")->GetComponentsInChildren<engine::BoxCollider2D>()) {
    engine::GameObject* go = box->gameObject();
    EXPECT_FALSE(box->isTrigger) << go->name();
    EXPECT_EQ(go->layer(), wall) << go->name();
    if (StartsWith(go->name(), "Wall_")) continue;  // the border lies outside the area
    ++solids;
    EXPECT_FALSE(mesh.Contains(Pos(go))) << go->name() << " is walkable";
  }
  EXPECT_GE(solids, 10);
}

// Doors, lots, the end point and the points carry the components that bring them to life; the
// rooms and houses they choose from are checked in FurnishingsTest.cpp.
TEST_P(EachMap, DoorsLotsAndTheEndPointAreLive) {
  engine::GameObject* map = Place(GetParam());
  ASSERT_NE(map, nullptr);
  auto doors = Children(map->FindPath("Rooms"));
  ASSERT_FALSE(doors.empty());
  for (auto* door : doors) {
    auto* fresh = door->GetComponent<FreshRoom>();
    ASSERT_NE(fresh, nullptr) << door->name();
    ASSERT_FALSE(fresh->RoomList.empty()) << door->name();
    EXPECT_EQ(fresh->RoomList.size(), fresh->QuanZhong.size()) << door->name();
    int total = 0;
    for (std::size_t i = 0; i < fresh->RoomList.size(); ++i) {
      EXPECT_NE(fresh->RoomList[i].get(), nullptr)
          << door->name() << " " << fresh->RoomList[i].name();
      total += std::max(0, fresh->QuanZhong[i]);
    }
    EXPECT_GT(total, 0) << door->name();
    EXPECT_TRUE(door->GetComponent<engine::BoxCollider2D>()->isTrigger) << door->name();
  }
  EXPECT_NE(map->FindPath("EndPoint")->GetComponent<PlayerEndPoint>(), nullptr);
  for (auto* p : Children(map->FindPath("RefreshPoints"))) {
    auto* fresh = p->GetComponent<DaoJuFresh>();
    ASSERT_NE(fresh, nullptr) << p->name();
    EXPECT_EQ(fresh->ID, RefreshNumber(p->name()));
    EXPECT_FALSE(fresh->IsRoom) << p->name();
  }
  // Each lot has become one of its houses, which fills the lot's footprint exactly.
  auto lots = Children(map->FindPath("ZhangAiWu/FangZi"));
  if (GetParam() > 0) {
    EXPECT_GE(lots.size(), 5u);
  }
  for (auto* lot : lots) {
    auto* fangZi = lot->GetComponent<FreshFangZi>();
    ASSERT_NE(fangZi, nullptr) << lot->name();
    ASSERT_NE(fangZi->House(), nullptr) << lot->name();
    auto* marker = lot->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->enabled()) << lot->name();
    auto* wall = fangZi->House()->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(wall, nullptr) << lot->name();
    EXPECT_EQ(wall->size, marker->size()) << lot->name();
    EXPECT_LT(Dist(Pos(fangZi->House()), Pos(lot)), 0.01f);
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Maps, EachMap, ::testing::Range(0, kMapCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Map" + std::to_string(info.param);
                         });

struct MapCounts {
  int spawnBoxes = 0;
  int supplies = 0;  // food, ammunition, money, medicine and roadside points
  float width = 0;
};

TEST_F(MapTemplates, StagesGrowHarderAndTheTutorialStaysSmall) {
  std::vector<MapCounts> counts;
  for (int i = 0; i < kMapCount; ++i) {
    engine::GameObject* map = Place(i);
    ASSERT_NE(map, nullptr) << i;
    MapCounts c;
    c.spawnBoxes = map->FindPath("SpawnBoxes")->childCount();
    for (auto* p : Children(map->FindPath("RefreshPoints"))) {
      int n = RefreshNumber(p->name());
      if ((n >= 1 && n <= 9) || n == 23) ++c.supplies;
    }
    c.width = map->GetComponent<engine::NavMeshSurface>()->mesh()->bounds().width;
    counts.push_back(c);
    engine::Destroy(map);
    StepFrames(1);
  }
  for (int i = 2; i < kMapCount; ++i) {
    EXPECT_GE(counts[i].spawnBoxes, counts[i - 1].spawnBoxes) << "Map" << i;
    EXPECT_LE(counts[i].supplies, counts[i - 1].supplies) << "Map" << i;
  }
  EXPECT_GT(counts[16].spawnBoxes, counts[1].spawnBoxes);
  EXPECT_LT(counts[16].supplies, counts[1].supplies);
  for (int i = 1; i < kMapCount; ++i) EXPECT_LT(counts[0].width, counts[i].width) << i;
  EXPECT_LE(counts[0].spawnBoxes, counts[1].spawnBoxes);
}

}  // namespace
}  // namespace game
