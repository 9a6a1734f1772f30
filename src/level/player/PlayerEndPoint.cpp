// SPDX-License-Identifier: MIT
#include "level/player/PlayerEndPoint.h"

#include <memory>

#include "frame/CommonText.h"
#include "frame/GameEnums.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UISceneLoading.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/UIGameEnd.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"

namespace game {

// Turns the hero's touch into the end of the map: the trigger filters by the Player tag, and
// Arrive picks the outcome from the current game mode. IsNext is the latch that keeps further
// contacts from repeating it.
void PlayerEndPoint::OnTriggerEnter2D(engine::Collider2D& other) {
  const engine::GameObject* toucher = other.gameObject();
  if (toucher && toucher->CompareTag(CommonText::Player)) Arrive();
}

void PlayerEndPoint::Arrive() {
  if (IsNext) return;
  IsNext = true;
  // The collider goes off as well, so physics stops reporting contacts with this point.
  if (auto* box = gameObject()->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
  PanelMgr* panels = StartMgr::Inst ? StartMgr::Inst->panelMgr.get() : nullptr;
  // Without a StartMgr the mode counts as FangShou, so arriving only switches the point off.
  const auto mode =
      static_cast<StartGameMoShi>(StartMgr::Inst ? StartMgr::Inst->GetCurrentMoShi()
                                                 : static_cast<int>(StartGameMoShi::FangShou));
  switch (mode) {
    case StartGameMoShi::ChuangGuan:
    case StartGameMoShi::JiaoCheng:
      engine::Log::Info("PlayerEndPoint: 到达终点，关卡胜利");
      if (!panels) return;
      panels->Pop();
      panels->Push(std::make_unique<UIGameEnd>(true));
      break;
    case StartGameMoShi::WuJing:
      engine::Log::Info("PlayerEndPoint: 到达终点，前往下一张地图");
      if (panels) {
        panels->Pop();
        // Pushed before ShowCurrentScene, whose delayed CloseLoadUI pops this panel again.
        panels->Push(std::make_unique<UISceneLoading>());
      }
      if (PlayerCtr* hero = PlayerCtr::GetInstance) hero->ShowCurrentScene();
      break;
    case StartGameMoShi::FangShou:
      break;
  }
}

}  // namespace game
