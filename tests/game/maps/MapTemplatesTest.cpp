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
#include "level/roles/ZombieInitBox.h"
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

  for (auto* p : Children(map->FindPath("RefreshPoints")))
    EXPECT_TRUE(Reaches(mesh, start, Pos(p))) << p->name() << " at " << Pos(p).x << "," << Pos(p).y;
  for (auto* b : Children(map->FindPath("SpawnBoxes")))
    for (auto* pt : Children(b))
      EXPECT_TRUE(Reaches(mesh, start, Pos(pt))) << b->name() << "/" << pt->name();
  for (auto* room : Children(map->FindPath("Rooms"))) {
    // Leaving a room puts the hero three units below its door.
    engine::Vec2 door = Pos(room->FindPath("Door"));
    EXPECT_TRUE(Reaches(mesh, start, {door.x, door.y - 3})) << room->name();
    EXPECT_TRUE(Reaches(mesh, start, door)) << room->name();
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

TEST_P(EachMap, RoomsLieFarAwayAndTheirExitIsReachable) {
  engine::GameObject* map = Place(GetParam());
  ASSERT_NE(map, nullptr);
  engine::Rect town = map->GetComponent<engine::NavMeshSurface>()->mesh()->bounds();
  auto rooms = Children(map->FindPath("Rooms"));
  ASSERT_FALSE(rooms.empty());
  for (auto* room : rooms) {
    auto* interior = room->FindPath("Interior");
    ASSERT_NE(interior, nullptr) << room->name();
    EXPECT_FALSE(interior->activeSelf()) << "a room shows only while the hero is inside";
    for (const char* path : {"PlayerInit", "OutRoom", "RefreshPoints"})
      EXPECT_NE(interior->FindPath(path), nullptr) << room->name() << "/" << path;
    // An ambush room's spawn box would fill as the room is shown; only the layout counts here.
    for (auto* box : interior->GetComponentsInChildren<ZombieInitBox>(true)) box->SetEnabled(false);
    interior->SetActive(true);
    auto* surface = interior->GetComponent<engine::NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(surface->mesh(), nullptr);
    const engine::NavMesh& mesh = *surface->mesh();
    EXPECT_GT(mesh.bounds().x, town.x + town.width + 100) << room->name();

    engine::Vec2 entry = Pos(interior->FindPath("PlayerInit"));
    auto* exit = interior->FindPath("OutRoom");
    auto* exitBox = exit->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(exitBox, nullptr);
    EXPECT_TRUE(exitBox->isTrigger);
    // The hero arrives clear of the exit, or it would leave at once.
    EXPECT_GT(Dist(entry, Pos(exit)), exitBox->size.y / 2 + 1.5f) << room->name();
    EXPECT_TRUE(Reaches(mesh, entry, Pos(exit), 1.0f)) << room->name();
    auto points = Children(interior->FindPath("RefreshPoints"));
    EXPECT_FALSE(points.empty());
    for (auto* p : points) {
      EXPECT_GE(RefreshNumber(p->name()), 20) << p->name();
      EXPECT_TRUE(Reaches(mesh, entry, Pos(p))) << room->name() << "/" << p->name();
    }
    interior->SetActive(false);
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Spawn points stand on the walkable area, clear of every obstacle and well away from the start,
// so no zombie appears in a wall or on top of the hero as a level begins.
TEST_P(EachMap, SpawnBoxesFillFromPointsInTheOpenAwayFromTheStart) {
  engine::GameObject* map = Place(GetParam());
  ASSERT_NE(map, nullptr);
  const engine::NavMesh& mesh = *map->GetComponent<engine::NavMeshSurface>()->mesh();
  const engine::Vec2 start = Pos(map->FindPath("PlayerInitPoint"));
  std::vector<engine::BoxCollider2D*> solids =
      map->FindPath("ZhangAiWu")->GetComponentsInChildren<engine::BoxCollider2D>();
  auto inside = [](engine::BoxCollider2D* box, engine::Vec2 p) {
    const engine::Vec2 c = Pos(box->gameObject()) + box->offset;
    const engine::Vec3 s = box->gameObject()->transform().lossyScale();
    return std::fabs(p.x - c.x) < box->size.x * std::fabs(s.x) / 2 + 0.3f &&
           std::fabs(p.y - c.y) < box->size.y * std::fabs(s.y) / 2 + 0.3f;
  };
  for (auto* b : Children(map->FindPath("SpawnBoxes"))) {
    auto* spawn = b->GetComponent<ZombieInitBox>();
    ASSERT_NE(spawn, nullptr) << b->name();
    EXPECT_FLOAT_EQ(spawn->RefreshTime, 1);
    EXPECT_FLOAT_EQ(spawn->RefreshAllTime, static_cast<float>(30 - GetParam()));
    EXPECT_FALSE(spawn->IsRoom);
    for (auto* pt : Children(b)) {
      const engine::Vec2 p = Pos(pt);
      EXPECT_TRUE(mesh.Contains(p)) << b->name() << "/" << pt->name();
      EXPECT_GE(Dist(p, start), 8.f) << b->name() << "/" << pt->name() << " is near the start";
      for (auto* solid : solids)
        EXPECT_FALSE(inside(solid, p))
            << b->name() << "/" << pt->name() << " is in " << solid->gameObject()->name();
    }
  }
  for (auto* room : Children(map->FindPath("Rooms")))
    if (auto* boxes = room->FindPath("Interior/SpawnBoxes"))
      for (auto* b : Children(boxes)) {
        auto* spawn = b->GetComponent<ZombieInitBox>();
        ASSERT_NE(spawn, nullptr) << room->name() << "/" << b->name();
        EXPECT_TRUE(spawn->IsRoom);
      }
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
