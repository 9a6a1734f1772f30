// SPDX-License-Identifier: MIT
#include "front/NoviceGuidance.h"

#include "data/UserMgr.h"
#include "frame/BasePanel.h"
#include "frame/PanelMgr.h"
#include "frame/UITool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace game {
namespace {

// Lays the tour's overlays over the panels they belong to; these constants are indices into
// Panels. Awake registers ShowUIName for panel pushes, which brings back a living overlay or,
// while UserMgr's step is low enough, has Open make one. TenUIShow does the like for the ten-draw
// but is called directly. openedUIName is the shared record: Open fills it, DestroyUI and
// DestroyInst empty it.
constexpr std::size_t kLobbyOverlay = 0, kChouKaOverlay = 1, kTenOverlay = 2;
// The tour steps below which each overlay is still wanted.
constexpr int kLobbyUntil = 1, kChouKaUntil = 6, kTenUntil = 5;

}  // namespace

NoviceGuidance* NoviceGuidance::Inst = nullptr;

static engine::StaticReset resetNoviceGuidance{[] { NoviceGuidance::Inst = nullptr; }};

void NoviceGuidance::Fields(engine::FieldVisitor& f) { f("Panels", Panels); }

void NoviceGuidance::Awake() {
  Inst = this;
  Canvas = FindCanvas();
  PanelMgr::PanelPushed.Add(this, [this](BasePanel* pushed) { ShowUIName(pushed); });
}

void NoviceGuidance::OnDestroy() {
  // The handler captures this, and the static PanelPushed outlives the component, so it must not
  // stay registered.
  PanelMgr::PanelPushed.Remove(this);
  // Cleared only while it still points here, so another guidance that has taken over keeps its
  // place.
  if (Inst == this) Inst = nullptr;
}

engine::GameObject* NoviceGuidance::FindCanvas() {
  // The main manager's own canvas (the guidance is its child), else any object of that name.
  if (engine::GameObject* owner = gameObject()->parent())
    if (engine::GameObject* canvas = owner->FindChild("Canvas")) return canvas;
  return engine::GameObject::Find("Canvas");
}

// An entry whose object is gone also gives null; callers then treat the overlay as missing, and
// Open replaces the entry.
engine::GameObject* NoviceGuidance::Overlay(const std::string& name) const {
  auto it = openedUIName.find(name);
  return it == openedUIName.end() ? nullptr : it->second.get();
}

void NoviceGuidance::ShowUIName(BasePanel* basePanel) {
  if (!basePanel) return;
  const std::string& name = basePanel->UIType().Name();
  if (engine::GameObject* overlay = Overlay(name)) {
    overlay->transform().SetAsLastSibling();
    overlay->SetActive(true);
    panel = overlay;
    // A living overlay comes back whatever the step is; the limits below only decide whether a new
    // one is made.
    return;
  }
  const int step = UserMgr::GetSetpIndex();
  // At step 3, for example, the lobby gets no new overlay (3 is not below 1), but the draw panel
  // does (3 is below 6).
  if (name == LobbyName && step < kLobbyUntil)
    Open(kLobbyOverlay, name);
  else if (name == ChouKaName && step < kChouKaUntil)
    Open(kChouKaOverlay, name);
}

void NoviceGuidance::TenUIShow() {
  // Unlike in ShowUIName the step is tested first, so from step 5 on not even a living overlay is
  // brought back.
  if (UserMgr::GetSetpIndex() >= kTenUntil) return;
  if (engine::GameObject* overlay = Overlay(TenName)) {
    overlay->transform().SetAsLastSibling();
    overlay->SetActive(true);
    return;
  }
  Open(kTenOverlay, TenName);
}

engine::GameObject* NoviceGuidance::Open(std::size_t index, const std::string& name) {
  // The reference may have gone empty since Awake, so the canvas is looked up once more before
  // giving up.
  if (!Canvas) Canvas = FindCanvas();
  if (!Canvas) {
    engine::Log::Error("新手引导：不存在Canvas，无法显示 " + name + " 的引导");
    return nullptr;
  }
  // An index past the end of Panels counts as a missing template.
  const engine::Template* tmpl = index < Panels.size() ? Panels[index].get() : nullptr;
  if (!tmpl) {
    engine::Log::Error("新手引导：缺少第 " + std::to_string(index) + " 个引导模板（" + name + "）");
    return nullptr;
  }
  engine::GameObject* overlay = engine::Instantiate(*tmpl, Canvas.get());
  overlay->SetName(engine::Resources::BaseName(Panels[index].name()) + "(Clone)");
  overlay->SetActive(true);
  // Registered under the panel's name, not the object's, because ShowUIName looks it up by panel.
  openedUIName[name] = overlay;
  panel = overlay;
  return overlay;
}

void NoviceGuidance::DestroyUI(const std::string& name) {
  auto it = openedUIName.find(name);
  if (it == openedUIName.end()) return;
  if (engine::GameObject* overlay = it->second.get()) engine::Destroy(overlay);
  openedUIName.erase(it);
}

void NoviceGuidance::DestroyInst() {
  for (auto& [name, overlay] : openedUIName)
    if (overlay) engine::Destroy(overlay.get());
  openedUIName.clear();
  // Done here already, so a later push cannot reach this object, whenever Destroy takes effect.
  PanelMgr::PanelPushed.Remove(this);
  if (Inst == this) Inst = nullptr;
  engine::Destroy(gameObject());
}

void NoviceGuidance::AddTriggersListener(engine::GameObject* obj,
                                         engine::EventTriggerType eventType,
                                         std::function<void(engine::PointerEventData&)> action) {
  UITool::AddTriggersListener(obj, eventType, std::move(action));
}

}  // namespace game
