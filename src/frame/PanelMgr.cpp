// SPDX-License-Identifier: MIT
#include "frame/PanelMgr.h"

#include "frame/BasePanel.h"
#include "frame/UITool.h"
#include "platform/core/Engine.h"

namespace game {

engine::Event<BasePanel*> PanelMgr::PanelPushed;

static engine::StaticReset resetPanelMgr{[] { PanelMgr::PanelPushed.Clear(); }};

PanelMgr::PanelMgr() = default;
PanelMgr::~PanelMgr() = default;

void PanelMgr::Push(std::unique_ptr<BasePanel> nextpanel) {
  if (!nextpanel) return;
  if (!stackPanel.empty()) stackPanel.back()->OnPause();
  BasePanel* panel = nextpanel.get();
  stackPanel.push_back(std::move(nextpanel));
  engine::GameObject* screen = UIMgr.GetSinglleUI(panel->UIType());
  panel->Initialize(std::make_unique<game::UITool>(screen));
  panel->Initialize(this);
  panel->Initialize(&UIMgr);
  panel->OnEnter();
  PanelPushed.Invoke(panel);
}

void PanelMgr::Pop() {
  if (stackPanel.empty()) return;
  std::unique_ptr<BasePanel> top = std::move(stackPanel.back());
  stackPanel.pop_back();
  top->OnExit();
  RetireLater(std::move(top));
  if (!stackPanel.empty()) stackPanel.back()->OnResume();
}

void PanelMgr::RetireLater(std::unique_ptr<BasePanel> panel) {
  retired_.push_back(std::move(panel));
  if (retired_.size() > 1 || !engine::Engine::Exists()) return;
  std::weak_ptr<char> alive = alive_;
  engine::Engine::Instance().After(
      0,
      [this, alive] {
        if (!alive.expired()) retired_.clear();
      },
      true);
}

}  // namespace game
