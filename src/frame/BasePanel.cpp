// SPDX-License-Identifier: MIT
#include "frame/BasePanel.h"

#include "frame/UIMgr.h"
#include "frame/UITool.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

// Holds what a panel is given when pushed and switches its screen's touches on and off through a
// canvas group. Until the tool and the screen maker are set, pausing, resuming and leaving do
// nothing.
BasePanel::BasePanel(std::unique_ptr<game::UIType> type) : type_(std::move(type)) {}
// Defaulted here because the header only forward-declares UITool, and unique_ptr needs the full
// type to delete it.
BasePanel::~BasePanel() = default;

void BasePanel::OnPause() {
  if (tool_)
    if (auto* group = tool_->GetOrAddComponent<engine::CanvasGroup>())
      group->SetBlocksRaycasts(false);
}

void BasePanel::OnResume() {
  if (tool_)
    if (auto* group = tool_->GetOrAddComponent<engine::CanvasGroup>())
      group->SetBlocksRaycasts(true);
}

void BasePanel::OnExit() {
  if (uiMgr_) uiMgr_->DestroyUI(*type_);
}

void BasePanel::Initialize(std::unique_ptr<game::UITool> tool) { tool_ = std::move(tool); }
void BasePanel::Initialize(game::PanelMgr* panelMgr) { panelMgr_ = panelMgr; }
void BasePanel::Initialize(game::UIMgr* uiMgr) { uiMgr_ = uiMgr; }

}  // namespace game
