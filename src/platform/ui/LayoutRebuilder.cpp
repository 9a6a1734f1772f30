// SPDX-License-Identifier: MIT
#include "platform/ui/LayoutRebuilder.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"

namespace engine {
namespace {

// Runs the layout pass as two walks over the object tree. Size fitters go first, children before
// parents, so a fitter runs after those below it; groups follow, parents before children, so a
// nested group runs once its own place is set. Settings components also register with the canvas
// system here for as long as they live.
void FitUp(GameObject* go) {
  if (!go->activeSelf()) return;
  for (std::size_t i = 0; i < go->children().size(); ++i) FitUp(go->children()[i].get());
  if (auto* f = go->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->SetLayout();
}

void PlaceDown(GameObject* go) {
  if (!go->activeSelf()) return;
  if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
  for (std::size_t i = 0; i < go->children().size(); ++i) PlaceDown(go->children()[i].get());
}

}  // namespace

LayoutSettings::LayoutSettings() {
  // The derived part is not built yet, so LayoutSettingsHash cannot be called during registration.
  Engine::Instance().Service<CanvasSystem>().AddLayoutSettings(this);
}

LayoutSettings::~LayoutSettings() {
  if (Engine::Exists())
    if (auto* cs = Engine::Instance().FindService<CanvasSystem>()) cs->RemoveLayoutSettings(this);
}

void LayoutRebuilder::Rebuild(GameObject* root) {
  if (!root) return;
  FitUp(root);
  PlaceDown(root);
}

}  // namespace engine
