// SPDX-License-Identifier: MIT
#include "frame/SceneCtr.h"

#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "front/UILobbyPanel.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace game {

// Does nothing without a main manager. Pop comes before Push so the lobby replaces the top panel
// rather than covering it; the canvas outlives scenes and needs the new camera.
void SceneCtr::Awake() {
  if (!StartMgr::Inst) return;
  StartMgr::Inst->panelMgr->Pop();
  StartMgr::Inst->panelMgr->Push(std::make_unique<UILobbyPanel>());
  if (auto* canvas = StartMgr::Inst->gameObject()->FindChild("Canvas"))
    if (auto* c = canvas->GetComponent<engine::Canvas>()) c->SetWorldCamera(engine::Camera::main());
}

}  // namespace game
