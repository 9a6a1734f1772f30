// SPDX-License-Identifier: MIT
#include "frame/UITool.h"

#include "platform/core/Log.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

// Looks up a panel's controls by name and attaches pointer handlers to them. FindChildObject
// starts this recursive search at the panel's screen, and of two objects with the same name the
// one reached first wins.
engine::GameObject* FindRectByName(engine::GameObject* go, std::string_view name) {
  // An inactive object hides its whole subtree, so a control must be looked up before it or a
  // parent is switched off.
  if (!go->activeSelf()) return nullptr;
  if (go->name() == name && go->GetComponent<engine::RectTransform>()) return go;
  for (auto& child : go->children())
    if (auto* hit = FindRectByName(child.get(), name)) return hit;
  return nullptr;
}

}  // namespace

engine::GameObject* UITool::FindChildObject(std::string_view name) const {
  engine::GameObject* screen = activePanel.get();
  if (!screen) return nullptr;
  // The search tests activeSelf from the screen downwards; an inactive parent above the screen has
  // to be caught here.
  if (screen->activeInHierarchy())
    if (auto* hit = FindRectByName(screen, name)) return hit;
  engine::Log::Warning(screen->name() + "里找不到名为" + std::string(name) + "的子对象");
  return nullptr;
}

void UITool::AddTriggersListener(engine::GameObject* obj, engine::EventTriggerType eventType,
                                 std::function<void(engine::PointerEventData&)> action) {
  if (!obj) return;
  auto* trigger = obj->GetOrAddComponent<engine::EventTrigger>();
  trigger->AddListener(eventType, std::move(action));
}

}  // namespace game
