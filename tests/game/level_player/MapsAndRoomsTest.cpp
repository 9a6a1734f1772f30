// SPDX-License-Identifier: MIT
#include <ostream>
#include <string>

#include "LevelPlayerFixture.h"
#include "frame/UITipsPanel.h"
#include "front/UILobbyPanel.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/ui/Text.h"

namespace dusk::test {
namespace {

using game::StartGameMoShi;

// Gives the world position of the object at `path` under `map`. A missing path is recorded as a
// failure naming it, and the zero vector comes back so that the caller can go on. It uses EXPECT
// because GoogleTest's ASSERT macros return without a value and don't compile in a function that
// returns one.
engine::Vec2 PointOf(engine::GameObject* map, const char* path) {
  engine::GameObject* go = map->FindPath(path);
  EXPECT_NE(go, nullptr) << path;
  return go ? engine::Vec2(go->transform().position()) : engine::Vec2{};
}

// One row of the mode table. `chosen` goes into EnterLevel and `placed` is the map expected to
// stand there; they differ where the mode doesn't follow the selection, as with 7 chosen and 0
// placed in the tutorial.
struct ModeCase {
  const char* name;
  StartGameMoShi mode;
  int chosen;  // the map index the mode selection left
  int placed;
  // CTest and failure messages show the case by its name.
  friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }
};

// LevelPlayer already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class MapByMode : public LevelPlayer, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MapByMode, PlacesTheMapAndPutsTheHeroOnItsStart) {
  const ModeCase c = GetParam();
  EnterLevel(c.mode, c.chosen);
  // Stops the test here when no map was placed, since the lines below dereference CurrentScene.
  ASSERT_TRUE(hero->CurrentScene);
  EXPECT_EQ(hero->GetCurrentSceneIndex(), c.placed);
  EXPECT_EQ(hero->CurrentScene->name(), "Map" + std::to_string(c.placed));
  EXPECT_EQ(HeroAt(), PointOf(hero->CurrentScene.get(), "PlayerInitPoint"));
  EXPECT_EQ(engine::Vec2(hero->GetPlayerEndPoint()),
            PointOf(hero->CurrentScene.get(), "PlayerEndPoint"));
  EXPECT_TRUE(hud->gameObject()->FindPath("UIArrow")->activeSelf());
  // Outside endless mode the zombie labels stay hidden.
  EXPECT_FALSE(hud->gameObject()->FindPath("DayTime/ImgZomBieAttack")->activeSelf());
}

// The tutorial and defence rows choose 7 and 9 on purpose: had they chosen 0 and 5, the test
// couldn't tell a fixed map from an obeyed selection. The lambda's names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Modes, MapByMode,
                         ::testing::Values(ModeCase{"tutorial", StartGameMoShi::JiaoCheng, 7, 0},
                                           ModeCase{"stage3", StartGameMoShi::ChuangGuan, 3, 3},
                                           ModeCase{"stage16", StartGameMoShi::ChuangGuan, 16, 16},
                                           ModeCase{"defence", StartGameMoShi::FangShou, 9, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stage without a map (a saved list once offered "Map17") leaves no one stuck in an empty
// level: a message box says so, and its button leads back to the lobby.
TEST_F(LevelPlayer, AStageWithoutAMapTellsThePlayerAndGoesBackToTheLobby) {
  EnterLevel(StartGameMoShi::ChuangGuan, 17);
  EXPECT_FALSE(hero->CurrentScene);
  // The cast yields null if another panel is on top, so the assertion must come before `box->str`
  // is read.
  auto* box = dynamic_cast<game::UITipsPanel*>(stack().Top());
  ASSERT_TRUE(box);
  EXPECT_EQ(stack().Count(), 1u) << "the loading panel is gone";
  EXPECT_EQ(box->str, "没有找到这一关的地图（第 17 张），将返回大厅。");
  // Four seconds outlast the three-second life of a loading panel, so a leftover timed pop would
  // have taken the box by now.
  StepSeconds(4);
  EXPECT_EQ(stack().Top(), box) << "nothing pops the box but the player";
  ASSERT_TRUE(Click("UITipsPanel/Button"));
  StepFrames(3);
  EXPECT_EQ(engine().activeSceneName(), "LobbyScene");
  EXPECT_TRUE(dynamic_cast<game::UILobbyPanel*>(stack().Top()));
}

TEST_F(LevelPlayer, TheLoadingPanelGoesThreeSecondsAfterTheMapIsPlaced) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  EXPECT_EQ(stack().Count(), 1u);
  // 2.9 and then 0.2 seconds bracket the three-second mark: the panel must still be there at 2.9
  // and be gone at 3.1.
  StepSeconds(2.9);
  EXPECT_EQ(stack().Count(), 1u);
  StepSeconds(0.2);
  EXPECT_EQ(stack().Count(), 0u);
  EXPECT_TRUE(hero->CurrentScene->activeSelf());
}

TEST_F(LevelPlayer, EndlessMapsWalkOverOneToSixteenWithStrongerZombies) {
  EnterLevel(StartGameMoShi::WuJing, -2);
  // Looks the label up again on each call, so every check reads the text as it is then.
  auto attackLabel = [this] {
    return hud->gameObject()
        ->FindPath("DayTime/ImgZomBieAttack/Text")
        ->GetComponent<engine::Text>()
        ->text();
  };
  EXPECT_GE(hero->GetCurrentSceneIndex(), 1);
  EXPECT_LE(hero->GetCurrentSceneIndex(), 3);
  // The first map already counts as one but adds no strength, so after n changes the counter is n
  // + 1 and the attack factor 1 + 0.1n.
  EXPECT_EQ(hero->GetQieHuanNumber(), 1);
  EXPECT_FLOAT_EQ(hero->GetZombieAttackUp(), 1.0f);
  EXPECT_EQ(attackLabel(), "+0%");
  EXPECT_TRUE(hud->gameObject()->FindPath("DayTime/ImgZomBieAttack")->activeSelf());
  EXPECT_TRUE(hud->gameObject()->FindPath("DayTime/ImgZomBieHp")->activeSelf());

  bool wrapped = false;
  // `n` counts the changes made so far: at n = 3 the counter is 4, the factor 1.3 and the label
  // "+30%". Each roll moves on by at least 1, so even from map 1 the 16th change at the latest
  // must step back, well within these 23.
  for (int n = 1; n < 24; ++n) {
    const int before = hero->GetCurrentSceneIndex();
    hero->ShowCurrentScene();
    StepFrames(1);  // the old map goes
    const int now = hero->GetCurrentSceneIndex();
    ASSERT_GE(now, 1);
    ASSERT_LE(now, 16);
    bool reachable = false;  // some roll r of 1..3 leads here
    for (int r = 1; r <= 3; ++r) {
      // A sum above 16 steps back by 4: 14 with roll 3 gives 13, and 16 with roll 1 gives 13 too.
      // Such a step lands below `before` and a plain one above it, so `wrapped` can't be set by a
      // plain step.
      const int next = before + r > 16 ? before + r - 4 : before + r;
      if (next == now) reachable = true;
      if (next == now && before + r > 16) wrapped = true;
    }
    EXPECT_TRUE(reachable) << before << " -> " << now;
    EXPECT_EQ(hero->GetQieHuanNumber(), n + 1);
    // Tenths have no exact float value, hence a tolerance.
    EXPECT_NEAR(hero->GetZombieAttackUp(), 1 + 0.1f * static_cast<float>(n), 1e-5);
    EXPECT_EQ(attackLabel(), "+" + std::to_string(n * 10) + "%");
    EXPECT_EQ(hero->CurrentScene->name(), "Map" + std::to_string(now));
    EXPECT_EQ(HeroAt(), PointOf(hero->CurrentScene.get(), "PlayerInitPoint"));
  }
  EXPECT_TRUE(wrapped) << "the walk should pass 16 and step back within 24 maps";
}

TEST_F(LevelPlayer, ANewMapBringsTheBandAlongAndForgetsWhatTheHeroSaw) {
  EnterLevel(StartGameMoShi::WuJing, -2);
  game::RoleControl* a = AddMember("A", 100);
  // Far from the hero's place, so that standing beside it later shows the member was moved.
  a->transform().SetPosition({40, 30, 0});
  auto* zombie = engine::GameObject::Create("Zombie")->AddComponent<game::RoleControl>();
  // Listed by hand, so the list is known to hold an entry before the map changes.
  hero->roleLookedGoList.emplace_back(zombie);
  // A Ref tests false once its object is destroyed, which a raw pointer couldn't show.
  engine::Ref<engine::GameObject> oldMap = hero->CurrentScene;

  hero->ShowCurrentScene();
  StepFrames(1);
  EXPECT_FALSE(oldMap);
  EXPECT_TRUE(hero->roleLookedGoList.empty());
  EXPECT_EQ(engine::Vec2(a->transform().position()), HeroAt());
}

TEST_F(LevelPlayer, LeavingARoomPutsHeroAndBandThreeUnitsBelowTheDoor) {
  EnterLevel(StartGameMoShi::ChuangGuan, 3);
  StepSeconds(3.1);  // the first loading panel is gone
  // A raw pointer will do here: entering a room only hides the map, and the same object is shown
  // again at the end.
  engine::GameObject* map = hero->CurrentScene.get();
  game::RoleControl* a = AddMember("A", 100);
  game::RoleControl* b = AddMember("B", 100);
  const engine::Vec2 door = PointOf(map, "Rooms/Door_1");
  // The room as its door brings it out of the map.
  engine::GameObject* room =
      engine::Instantiate(*engine::Resources::LoadTemplate("Map/Room/Home_1"));
  room->transform().SetPosition({door.x, door.y, 0});
  engine::GameObject* entry = room->FindPath("PlayerInit");

  hero->InRoom(entry, {door.x, door.y, 0});
  EXPECT_TRUE(hero->IsRoom);
  EXPECT_FALSE(map->activeSelf());
  EXPECT_EQ(HeroAt(), engine::Vec2(entry->transform().position()));
  EXPECT_EQ(engine::Vec2(a->transform().position()), HeroAt());
  EXPECT_EQ(engine::Vec2(b->transform().position()), HeroAt());
  EXPECT_FALSE(hud->gameObject()->FindPath("UIArrow")->activeSelf());
  auto* blood = engine::GameObject::Create("Blood");
  // The new object's parent shows which place is current: the room's entry now, the map itself
  // after the exit.
  hero->SetTransormInfo(blood);
  EXPECT_EQ(blood->parent(), entry);
  StepFrames(5);

  room->SetActive(false);  // the exit hides the room
  hero->OutRoom();
  // The exit point comes from the door position given to InRoom, not from the room: a door at (10,
  // 8) would put everyone at (10, 5).
  const engine::Vec2 below{door.x, door.y - 3};
  EXPECT_FALSE(hero->IsRoom);
  EXPECT_EQ(HeroAt(), below);
  EXPECT_EQ(engine::Vec2(a->transform().position()), below);
  EXPECT_EQ(engine::Vec2(b->transform().position()), below);
  EXPECT_TRUE(hud->gameObject()->FindPath("UIArrow")->activeSelf());
  EXPECT_EQ(stack().Count(), 1u);  // a loading panel over the change
  // The hero already stands at the exit, but the map stays hidden until the loading panel goes,
  // here within 1.1 seconds.
  EXPECT_FALSE(map->activeSelf());

  StepSeconds(1.1);
  EXPECT_TRUE(map->activeSelf());
  EXPECT_EQ(stack().Count(), 0u);
  // Frames have run since the exact comparison above, so a tiny drift is allowed.
  EXPECT_NEAR(HeroAt().x, below.x, 1e-3);
  EXPECT_NEAR(HeroAt().y, below.y, 1e-3);
  auto* mark = engine::GameObject::Create("Mark");
  hero->SetTransormInfo(mark);
  EXPECT_EQ(mark->parent(), map);
}

}  // namespace
}  // namespace dusk::test
