// SPDX-License-Identifier: MIT
#include "data/CsvCtr.h"
#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "frame/ActionCallBack.h"
#include "frame/LoadedObject.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "game/GameRegistry.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "support/SceneFixture.h"

namespace dusk::test {
namespace {

using game::UserMgr;

// Replaces the running engine with a second one in the same process and checks that the game's
// static state does not survive the change. The statics are filled first, by the login scene and
// by hand, so that finding them empty afterwards proves something. The tests also cover layer
// names, which belong to the engine until the game adds its own, and the profile's pointer to
// tables that it does not own.
class NewEngine : public LoginSceneFixture {
 protected:
  void MakeNewEngine() {
    // Copied by value, because the engine that holds the options is destroyed on the next line.
    engine::EngineOptions opt = engine().options();
    // Destroyed before the new one is built. A plain assignment would build the second engine
    // while the first still lived, and the old one's cleanup would then run on statics already in
    // use.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(opt);
    game::RegisterAllComponents(engine().registry());
  }
};

TEST_F(NewEngine, StartsWithNoneOfTheOldGamesState) {
  ASSERT_TRUE(game::StartMgr::Inst);
  ASSERT_EQ(UserMgr::Tables, game::StartMgr::CsvCtr());
  UserMgr::ChuShiHuaUser(10003);
  ASSERT_TRUE(UserMgr::CurrentUserData);
  int owner = 0;
  // The address of `owner` only serves as the key of the listener; its value is not used.
  game::ActionCallBack::NovSetpAction.Add(&owner, [] {});
  game::PanelMgr::PanelPushed.Add(&owner, [](game::BasePanel*) {});
  ASSERT_FALSE(game::LoadedObject::audioDic.empty());
  ASSERT_TRUE(game::MusicHelper::m_Instance);

  MakeNewEngine();

  // The old tables are freed with the old game: the profile must not keep reading them.
  EXPECT_EQ(UserMgr::Tables, nullptr);
  EXPECT_FALSE(game::StartMgr::csvCtr);
  EXPECT_EQ(game::StartMgr::Inst, nullptr);
  EXPECT_FALSE(UserMgr::CurrentUserData);
  EXPECT_FALSE(UserMgr::Data);
  EXPECT_FALSE(game::ActionCallBack::NovSetpAction.HasListeners());
  EXPECT_FALSE(game::PanelMgr::PanelPushed.HasListeners());
  EXPECT_TRUE(game::LoadedObject::audioDic.empty());
  EXPECT_EQ(game::MusicHelper::m_Instance, nullptr);
  EXPECT_EQ(engine::Prefs::Store(), nullptr);
  EXPECT_TRUE(game::LocalMgr::GetInstance().ClassString.empty());

  engine::Log::Clear();
  // Without tables there is no hero row to start from, so the call logs the reason and leaves the
  // profile unset instead of following a null pointer.
  UserMgr::ChuShiHuaUser(10003);
  EXPECT_TRUE(engine::Log::Contains("配置表未加载，英雄表 HeroData 中英雄 10003 的一行无从读取"));
  EXPECT_FALSE(UserMgr::CurrentUserData);
}

// The engine names only its own layers; the game names its own when it registers.
TEST_F(NewEngine, KnowsTheGamesLayersOnlyOnceTheGameNamesThem) {
  EXPECT_EQ(engine::Layers::NameToLayer("Player"), 6);
  engine::EngineOptions opt = engine().options();
  // Done by hand because MakeNewEngine also registers the game's components, and here the engine
  // has to be seen before that.
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>(opt);
  for (const char* name : {"Player", "Npc", "Enemy", "Weapon", "Item", "Wall", "Trigger"})
    EXPECT_EQ(engine::Layers::NameToLayer(name), -1) << name;
  EXPECT_EQ(engine::Layers::NameToLayer("UI"), 5);
  EXPECT_EQ(engine::Layers::LayerToName(6), "");

  game::RegisterGameLayers();
  EXPECT_EQ(engine::Layers::NameToLayer("Enemy"), 8);
  // A mask has one bit for each layer number: Player is 6 and Wall is 11, so 64 + 2048 = 2112.
  EXPECT_EQ(engine::Layers::GetMask({"Player", "Wall"}), (1u << 6) | (1u << 11));
  EXPECT_FALSE(engine::Layers::Define(5, "Hud")) << "the engine's own layers keep their names";
  EXPECT_FALSE(engine::Layers::Define(13, "Enemy")) << "one name, one layer";
  EXPECT_TRUE(engine::Layers::Define(13, "Smoke"));
}

TEST_F(NewEngine, TablesThatGoAwayAreNoLongerTheProfilesTables) {
  {
    // The inner block ends the life of `other` while UserMgr still points to it, so the pointer
    // has to be cleared by the time the block is left.
    game::CsvCtr other([](std::string_view) { return std::optional<std::string>(std::string()); });
    UserMgr::Tables = &other;
  }
  EXPECT_EQ(UserMgr::Tables, nullptr);
}

}  // namespace
}  // namespace dusk::test
