// SPDX-License-Identifier: MIT
// The maps of a level and the rooms in them.
#include <memory>
#include <string>

#include "data/UserMgr.h"
#include "frame/CommonText.h"
#include "frame/GameEnums.h"
#include "frame/LoadedObject.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UISceneLoading.h"
#include "frame/UITipsPanel.h"
#include "level/player/GameUI.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/RoleControl.h"
#include "level/roles/RoleManage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"

namespace game {
namespace {

// How long the loading panel covers a newly placed map before CloseLoadUI takes it down;
// kLeaveRoomSeconds is the shorter wait on the way out of a room.
constexpr float kFirstMapSeconds = 3;
constexpr float kLeaveRoomSeconds = 1;
// The highest index the endless draw may return; a draw beyond it is pulled back by
// kEndlessStepBack.
constexpr int kLastEndlessMap = 16;
constexpr int kEndlessStepBack = 4;
constexpr float kBelowDoor = 3;
constexpr const char* kHeroAtSetting = "dev.heroAt";

PanelMgr* Panels() { return StartMgr::Inst ? StartMgr::Inst->panelMgr.get() : nullptr; }

/// The message box of a level without its map: closing it goes back to the lobby.
class MissingMapTips final : public UITipsPanel {
 public:
  using UITipsPanel::UITipsPanel;
  void OnEnter() override {
    UITipsPanel::OnEnter();
    if (!btn) return;
    // The member function PanelMgr() hides the class of that name here, hence the qualified type.
    // The click handler captures only this pointer, so it needs nothing from the box once that has
    // been popped.
    game::PanelMgr* mgr = PanelMgr();
    // After the box's own handler has popped it.
    btn->onClick.Add(this, [mgr] {
      mgr->Push(std::make_unique<UISceneLoading>());
      engine::Engine::Instance().LoadScene(CommonText::GameLobby);
    });
  }
};

}  // namespace

// Not a plain getter: in the WuJing mode each call raises ZombieAttackUp and advances
// QiehuanNumber, so call it once per map change. The index is not checked against the map list
// here; ShowCurrentScene does that.
int PlayerCtr::ChooseMapIndex() {
  if (!StartMgr::Inst) return CurrentSceneIndex;
  switch (static_cast<StartGameMoShi>(StartMgr::Inst->GetCurrentMoShi())) {
    case StartGameMoShi::JiaoCheng:
      return 0;
    case StartGameMoShi::ChuangGuan:
      return StartMgr::Inst->GameSceenIndex;
    case StartGameMoShi::WuJing: {
      // Uses the count before it goes up: the first map gives factor 1 and shows 0, the third
      // gives 1.2 and shows 20.
      ZombieAttackUp = 1 + 0.1f * static_cast<float>(QiehuanNumber);
      if (GameUI* hud = GameUI::Instance) {
        hud->ShowZomBieShuXing(true);
        hud->ShowZomBieAttack(QiehuanNumber * 10);
      }
      const int r = engine::Random::Range(1, 4);  // 1 to 3
      // Moves 1 to 3 maps on from the current one. From map 15 a draw of 3 gives 18, which becomes
      // 14; from 16 the results are 13 to 15. Since the step back is larger than any draw, the
      // same map never comes twice running.
      int index = QiehuanNumber == 0 ? r : CurrentSceneIndex + r;
      if (index > kLastEndlessMap) index -= kEndlessStepBack;
      ++QiehuanNumber;
      return index;
    }
    default:
      return CurrentSceneIndex;
  }
}

// Replaces the current map, or starts the level when there is none: CurrentScene being empty is
// what makes the squad get created, so later map changes keep the surviving band.
void PlayerCtr::ShowCurrentScene() {
  if (CurrentScene) {
    // The sight lists of the band and the hero are emptied before the old map is destroyed, so
    // that no target is carried over to the next one.
    for (auto& member : friendList)
      if (member) member->ClearRoleLookList();
    roleLookedGoList.clear();
    engine::Destroy(CurrentScene.get());
    CurrentScene.reset();
  } else {
    CreateSquad();
  }
  CurrentSceneIndex = ChooseMapIndex();

  const engine::Template* map = nullptr;
  // Each failing branch leaves map null, with its own log line, and the single check below handles
  // them all. The range test must come before the list is indexed.
  if (!RoleManage::Inst) {
    engine::Log::Error("PlayerCtr: 场景里没有 RoleManage，无法放置地图");
  } else if (CurrentSceneIndex < 0 ||
             CurrentSceneIndex >= static_cast<int>(RoleManage::Inst->SceneList.size())) {
    engine::Log::Error("PlayerCtr: 地图列表里没有第 " + std::to_string(CurrentSceneIndex) +
                       " 张地图");
  } else if (!(map = RoleManage::Inst->SceneList[CurrentSceneIndex].get())) {
    engine::Log::Error("PlayerCtr: 地图模板 \"" +
                       RoleManage::Inst->SceneList[CurrentSceneIndex].name() + "\" 无法加载");
  }
  if (!map) {
    // Nothing to play: the loading panel goes at once, the player reads why and goes back.
    if (PanelMgr* panels = Panels()) {
      panels->Pop();
      panels->Push(std::make_unique<MissingMapTips>(
          "没有找到这一关的地图（第 " + std::to_string(CurrentSceneIndex) + " 张），将返回大厅。"));
    }
    return;
  }
  CurrentScene = engine::Instantiate(*map, nullptr);
  PlaceOnMap();
  Invoke("CloseLoadUI", kFirstMapSeconds, [this] { CloseLoadUI(); });
}

// Expects CurrentScene to be set. The band is moved last because SetFriendListPos copies the
// hero's position, which is only final once the start point has been applied.
void PlayerCtr::PlaceOnMap() {
  engine::GameObject* map = CurrentScene.get();
  if (GameUI* hud = GameUI::Instance) hud->ReSetDengGuang(map);
  // For development and play scripts: "--set dev.heroAt=PATH" starts the hero at that child of
  // every map placed (a door, a refresh point, the end point) instead of its start.
  const std::string startAt =
      engine::Engine::Instance().settings().Get(kHeroAtSetting, "PlayerInitPoint");
  engine::GameObject* init = map->FindPath(startAt);
  if (!init && startAt != "PlayerInitPoint") {
    engine::Log::Warning("PlayerCtr: 地图 \"" + map->name() + "\" 没有 " + startAt +
                         "，从起点出发");
    init = map->FindPath("PlayerInitPoint");
  }
  if (init) {
    // Only x and y come from the map; the hero keeps its own z.
    engine::Vec3 p = init->transform().position();
    transform().SetPosition({p.x, p.y, transform().position().z});
  } else {
    engine::Log::Error("PlayerCtr: 地图 \"" + map->name() + "\" 没有 PlayerInitPoint");
  }
  if (engine::GameObject* end = map->FindPath("PlayerEndPoint"))
    PlayerEndPoint = end->transform().position();
  else
    engine::Log::Error("PlayerCtr: 地图 \"" + map->name() + "\" 没有 PlayerEndPoint");
  if (GameUI* hud = GameUI::Instance) hud->SetUIArrow(true);
  SetFriendListPos();
}

// Builds the band from the saved roles. A role without a template or a RoleControl is skipped and
// the rest still join; addPeoPle raises the head count and the HUD number for each one that does.
void PlayerCtr::CreateSquad() {
  if (!UserMgr::CurrentRoleList) return;
  ComeInFriendList.clear();
  for (const UserRoleData& saved : UserMgr::CurrentRoleList->CurrentRoleList) {
    const std::string name = std::to_string(saved.ID);
    const engine::Template* tmpl = LoadedObject::getObject(name);
    if (!tmpl) {
      engine::Log::Warning("PlayerCtr: 队伍角色 " + name + " 没有模板，本关不带该角色");
      continue;
    }
    engine::GameObject* go = engine::Instantiate(*tmpl, nullptr);
    go->transform().SetPosition(transform().position());
    auto* role = go->GetComponent<RoleControl>();
    if (!role) {
      engine::Log::Error("PlayerCtr: 角色模板 " + name + " 没有角色控制器");
      engine::Destroy(go);
      continue;
    }
    role->SetRoleTagAndLayer(CommonText::Npc, saved.ID);
    addPeoPle(role);
    // RemoveDieNpc erases from friendList only, so this list still holds a member after it has
    // left the band.
    ComeInFriendList.emplace_back(role);
  }
}

// Ends both waits, after a new map and after a room. The map is switched on before the panel is
// popped, because InRoom had switched it off.
void PlayerCtr::CloseLoadUI() {
  if (CurrentScene) CurrentScene->SetActive(true);
  if (PanelMgr* panels = Panels()) panels->Pop();
}

// The map is only deactivated, not destroyed, so OutRoom can return to it as it was. With a null
// PlayerInit the hero stays where it stands.
void PlayerCtr::InRoom(engine::GameObject* PlayerInit, engine::Vec3 Pos) {
  IsRoom = true;
  RoomPos = PlayerInit;
  if (CurrentScene) CurrentScene->SetActive(false);
  // The way back is fixed on entry: a Pos of (5, 10) returns the hero to (5, 7).
  StartPositionBeforeInRoom = Pos + engine::Vec3{0, -kBelowDoor, 0};
  // A walk under way (a tap on the door) ends at the door: inside it would lead out again.
  TargetPos.reset();
  StopAgent();
  if (PlayerInit) {
    engine::Vec3 p = PlayerInit->transform().position();
    transform().SetPosition({p.x, p.y, transform().position().z});
  }
  if (GameUI* hud = GameUI::Instance) hud->SetUIArrow(false);
  SetFriendListPos();
}

// Without a map only the room flag is cleared. Otherwise the hero is moved while the map is still
// off, and CloseLoadUI shows it a second later.
void PlayerCtr::OutRoom() {
  IsRoom = false;
  if (!CurrentScene) return;
  TargetPos.reset();
  StopAgent();
  transform().SetPosition(
      {StartPositionBeforeInRoom.x, StartPositionBeforeInRoom.y, transform().position().z});
  // This push is matched by the pop in CloseLoadUI, so the two must stay paired.
  if (PanelMgr* panels = Panels()) panels->Push(std::make_unique<UISceneLoading>());
  Invoke("CloseLoadUI", kLeaveRoomSeconds, [this] { CloseLoadUI(); });
  SetFriendListPos();
  if (GameUI* hud = GameUI::Instance) hud->SetUIArrow(true);
}

// Parents an object to the room the hero is in, or else to the map; with neither, its parent is
// left alone. The flag is tested as well as RoomPos because OutRoom clears only the flag.
void PlayerCtr::SetTransormInfo(engine::GameObject* Trans) {
  if (!Trans) return;
  if (IsRoom && RoomPos)
    Trans->SetParent(RoomPos.get());
  else if (CurrentScene)
    Trans->SetParent(CurrentScene.get());
}

}  // namespace game
