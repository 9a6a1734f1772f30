// SPDX-License-Identifier: MIT
#include "frame/UIMgr.h"

#include "frame/UIType.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"

namespace game {

// Keeps one screen object per panel key in dicUi: GetSinglleUI makes it on the first request and
// returns the same one afterwards, DestroyUI destroys it and drops the entry. The canvas is looked
// up before the map, so without one even a held screen is not returned.
engine::GameObject* UIMgr::GetSinglleUI(const UIType& type) {
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  if (!canvas) {
    engine::Log::Error("不存在Canvas!");
    return nullptr;
  }
  // An entry whose reference has gone empty falls through, and the new screen takes its place
  // below.
  if (auto it = dicUi.find(&type); it != dicUi.end() && it->second) return it->second.get();
  auto tmpl = engine::Resources::LoadTemplate(type.Path());
  if (!tmpl) return nullptr;  // the loader has logged which template is missing
  engine::GameObject* screen = engine::Instantiate(*tmpl, canvas);
  screen->SetName(type.Name());
  dicUi[&type] = screen;
  return screen;
}

void UIMgr::DestroyUI(const UIType& type) {
  auto it = dicUi.find(&type);
  if (it == dicUi.end()) return;
  if (it->second) engine::Destroy(it->second.get());
  dicUi.erase(it);
}

}  // namespace game
