// SPDX-License-Identifier: MIT
#include "frame/PanelMgr.h"

#include <algorithm>
#include <iterator>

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
  if (!stackPanel.empty()) Remove(stackPanel.back().get());
}

void PanelMgr::Remove(BasePanel* panel) {
  auto find = [this](BasePanel* p) {
    return std::find_if(stackPanel.begin(), stackPanel.end(),
                        [p](const auto& q) { return q.get() == p; });
  };
  if (!panel || find(panel) == stackPanel.end()) return;
  // OnExit runs while the panel is still on the stack, then it leaves. OnExit may push or pop
  // panels itself, so the panel is looked up again afterwards.
  if (panel != exiting_) {  // a panel popping itself from its OnExit does not exit twice
    BasePanel* outer = exiting_;
    exiting_ = panel;
    panel->OnExit();
    exiting_ = outer;
  }
  auto it = find(panel);
  if (it == stackPanel.end()) return;  // already gone from its own OnExit
  const bool wasTop = std::next(it) == stackPanel.end();
  std::unique_ptr<BasePanel> gone = std::move(*it);
  stackPanel.erase(it);
  RetireLater(std::move(gone));
  if (wasTop && !stackPanel.empty()) stackPanel.back()->OnResume();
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
