// SPDX-License-Identifier: MIT
#include "FrontFixture.h"
#include "frame/GameEnums.h"
#include "frame/UISceneLoading.h"
#include "front/UIGameType.h"
#include "front/UILobbyPanel.h"
#include "platform/json/Json.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"

namespace dusk::test {
namespace {

using game::StartGameMoShi;
using game::StartMgr;
using game::UIGameType;

// Works the mode-choice panel through clicks on object paths and checks what comes of them in
// three places: the mode and scene index in StartMgr, the panel's own public fields, and the
// objects built under the scroll list. Which stages are open comes from the saved CheckPointClass
// list, which the panel reads on opening, so a test that needs certain stages open or locked must
// save that list before it calls Open. From there a tab click fills the list and a stage click
// makes StartGame pressable.
class GameType : public FrontTest {
 protected:
  // Ends in a slash so that item names can be appended directly. To reach the list object itself
  // the slash is cut off again, since Find would otherwise look for a child with an empty name.
  const std::string content = "UIGameType/CheckPointList/Bg/ScrollView/Viewport/Content/";
  int Mode() { return StartMgr::Inst->CurrentMoShi; }
  // Whether a list item wears the chosen card's frame.
  bool Marked(const std::string& item) {
    // Choice is judged by the frame's fade, not by whether its object is active. A missing image
    // also reads as not marked.
    auto* frame = Get<engine::Image>(content + item + "/Checkmark");
    return frame && frame->crossFadeAlpha() > 0;
  }
  // Opens maps 1 to `upTo` in the saved list before the panel reads it.
  void OpenStages(int upTo) {
    auto list = local().GetStringClass<game::CheckPointClass>(game::UserMgr::CheckPointListKey);
    ASSERT_TRUE(list);
    // Map n sits at index n + 1, so OpenStages(3) opens entries 2, 3 and 4. The list must hold
    // more than upTo + 1 entries.
    for (int n = 1; n <= upTo; ++n)
      list->checkPointList[static_cast<std::size_t>(n + 1)].isOpen = 1;
    local().SetStringClass(game::UserMgr::CheckPointListKey, *list);
  }
};

TEST_F(GameType, OpeningShowsTheTutorialWithStartPressable) {
  // Starts from another mode, so the tutorial mode found below must have been set by the opening
  // itself.
  StartMgr::Inst->SetCurrentMoShi(static_cast<int>(StartGameMoShi::WuJing));
  auto* panel = Open<UIGameType>();
  EXPECT_TRUE(Active(content + "Map0"));
  EXPECT_EQ(Find(content.substr(0, content.size() - 1))->childCount(), 1);
  EXPECT_TRUE(Usable("UIGameType/StartGame"));
  EXPECT_EQ(panel->CurcheckPointIndex, 0);
  EXPECT_EQ(Mode(), static_cast<int>(StartGameMoShi::JiaoCheng));
  EXPECT_FALSE(Usable("UIGameType/ModList/Mod4"));  // the defence mode is never chosen
  // Click returns true even for a control that cannot be used, so the mode check after it is what
  // proves nothing happened.
  ASSERT_TRUE(Click("UIGameType/ModList/Mod4"));
  EXPECT_EQ(Mode(), static_cast<int>(StartGameMoShi::JiaoCheng));
}

TEST_F(GameType, TheStageTabWaitsForAnOpenStageAndStartsItsMap) {
  OpenStages(3);
  auto* panel = Open<UIGameType>();
  ASSERT_TRUE(Click("UIGameType/ModList/Mod2"));
  EXPECT_EQ(Mode(), static_cast<int>(StartGameMoShi::ChuangGuan));
  EXPECT_FALSE(Usable("UIGameType/StartGame"));
  for (const char* item : {"Map1", "Map2", "Map3"})
    EXPECT_FALSE(Marked(item)) << item << " looks chosen while start waits for a choice";
  EXPECT_EQ(panel->pointToggleList.size(), 3u);  // the open stages
  EXPECT_FALSE(Active(content + "Map3/Lock"));
  EXPECT_TRUE(Active(content + "Map4/Lock"));
  EXPECT_FALSE(Usable(content + "Map4"));
  ASSERT_TRUE(Click(content + "Map4"));  // locked: nothing
  EXPECT_FALSE(Usable("UIGameType/StartGame"));
  ASSERT_TRUE(Click(content + "Map3"));
  EXPECT_TRUE(Usable("UIGameType/StartGame"));
  EXPECT_TRUE(Marked("Map3"));
  EXPECT_FALSE(Marked("Map1"));
  EXPECT_EQ(panel->CurcheckPointIndex, 3);
  EXPECT_EQ(TextOf(content + "Map3/IdBadge/Id"), "3");
  EXPECT_EQ(TextOf(content + "Map3/NamePlate/Name"), "便利店街");
  EXPECT_EQ(Get<engine::Text>(content + "Map3/NamePlate/Name")->color(), panel->FontList[0].color);
  ASSERT_TRUE(Click(content + "Map1"));
  EXPECT_EQ(panel->CurcheckPointIndex, 1);
  // FontList[0] colours the chosen stage's name and FontList[1] the others, so moving the choice
  // to Map1 must also repaint Map3.
  EXPECT_EQ(Get<engine::Text>(content + "Map3/NamePlate/Name")->color(), panel->FontList[1].color);
  // Map1 was chosen last; without this click the game would start map 1 instead of 3.
  ASSERT_TRUE(Click(content + "Map3"));
  ASSERT_TRUE(Click("UIGameType/StartGame"));
  EXPECT_EQ(StartMgr::Inst->GameSceenIndex, 3);
  EXPECT_TRUE(Top<game::UISceneLoading>());
  EXPECT_EQ(stack().Count(), 1u);
  StepFrames(4);
  EXPECT_EQ(engine().activeSceneName(), "TileMapScene");
}

TEST_F(GameType, WithNoOpenStageStartStaysUnpressable) {
  auto list = local().GetStringClass<game::CheckPointClass>(game::UserMgr::CheckPointListKey);
  // Index 2 is map 1, so this locks every numbered map.
  for (std::size_t i = 2; i < list->checkPointList.size(); ++i) list->checkPointList[i].isOpen = 0;
  local().SetStringClass(game::UserMgr::CheckPointListKey, *list);
  auto* panel = Open<UIGameType>();
  ASSERT_TRUE(Click("UIGameType/ModList/Mod2"));
  EXPECT_TRUE(panel->pointToggleList.empty());
  ASSERT_TRUE(Click(content + "Map1"));
  EXPECT_FALSE(Usable("UIGameType/StartGame"));
}

TEST_F(GameType, StagePicturesCycleThroughTheFourByStageNumber) {
  Open<UIGameType>();
  ASSERT_TRUE(Click("UIGameType/ModList/Mod2"));
  // The picture number is (stage - 1) % 4 + 1: stage 4 gives 4, stage 5 wraps to 1 and stage 8 is
  // back at 4.
  const char* want[] = {"4", "1", "2", "3", "4"};
  for (int stage : {4, 5, 6, 7, 8}) {
    auto* image = Get<engine::Image>(content + "Map" + std::to_string(stage) + "/Image");
    ASSERT_TRUE(image) << stage;
    EXPECT_EQ(image->sprite().name(),
              std::string("UITexture/UiPanel/UIGameType/Image/") + want[stage - 4])
        << stage;
  }
}

// A saved list that names more stages than there are maps (an open "Map17") offers only the
// stages the game has maps for.
TEST_F(GameType, TheStageTabOffersOnlyStagesThatHaveAMap) {
  auto list = local().GetStringClass<game::CheckPointClass>(game::UserMgr::CheckPointListKey);
  ASSERT_TRUE(list);
  list->checkPointList.push_back({100017, "无名之地", "Map17", 1});
  engine::Prefs::SetString(game::UserMgr::CheckPointListKey, engine::ToJsonText(*list));
  Open<UIGameType>();
  ASSERT_TRUE(Click("UIGameType/ModList/Mod2"));
  EXPECT_TRUE(Active(content + "Map16"));
  EXPECT_FALSE(Find(content + "Map17"));
  // Counting the children also catches a surplus item that was added under some other name than
  // Map17.
  EXPECT_EQ(Find(content.substr(0, content.size() - 1))->childCount(), game::CsvCtr::StageCount);
}

TEST_F(GameType, TheEndlessTabAndCloseKeepTheMode) {
  auto* panel = Open<UIGameType>();
  ASSERT_TRUE(Click("UIGameType/ModList/Mod3"));
  EXPECT_TRUE(Active(content + "MapWuJin"));
  EXPECT_EQ(panel->CurcheckPointIndex, UIGameType::EndlessIndex);
  EXPECT_EQ(Mode(), static_cast<int>(StartGameMoShi::WuJing));
  EXPECT_TRUE(Usable("UIGameType/StartGame"));
  ASSERT_TRUE(Click("UIGameType/Close"));
  EXPECT_TRUE(Top<game::UILobbyPanel>());
  // Opening the panel sets the tutorial mode, but closing it must leave the endless mode as
  // chosen.
  EXPECT_EQ(Mode(), static_cast<int>(StartGameMoShi::WuJing));
}

}  // namespace
}  // namespace dusk::test
