// SPDX-License-Identifier: MIT
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace engine {

// Combines the alpha, touch blocking and interactability of the enabled groups on an object and
// its ancestors. The three look-ups walk upwards from the object itself and stop after a group
// that ignores its parents.
void CanvasGroup::SetAlpha(float a) { alpha_ = Clamp01(a); }

float CanvasGroup::AlphaFor(const GameObject* go) {
  float a = 1;
  for (const GameObject* g = go; g; g = g->parent()) {
    auto* cg = g->GetComponent<CanvasGroup>();
    if (!cg || !cg->enabled()) continue;
    a *= cg->alpha_;
    // Tested after multiplying, so the group's own alpha still counts: 0.5 inside 0.5 gives 0.25,
    // or 0.5 when the inner group ignores its parents.
    if (cg->ignoreParentGroups_) break;
  }
  return a;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject* go) {
  for (const GameObject* g = go; g; g = g->parent()) {
    auto* cg = g->GetComponent<CanvasGroup>();
    if (!cg || !cg->enabled()) continue;
    if (!cg->blocksRaycasts_) return false;
    if (cg->ignoreParentGroups_) break;
  }
  return true;
}

bool CanvasGroup::InteractableFor(const GameObject* go) {
  for (const GameObject* g = go; g; g = g->parent()) {
    auto* cg = g->GetComponent<CanvasGroup>();
    if (!cg || !cg->enabled()) continue;
    if (!cg->interactable_) return false;
    if (cg->ignoreParentGroups_) break;
  }
  return true;
}

void CanvasGroup::Fields(FieldVisitor& f) {
  f("alpha", alpha_);
  f("interactable", interactable_);
  f("blocksRaycasts", blocksRaycasts_);
  f("ignoreParentGroups", ignoreParentGroups_);
  // Reading writes the field directly, past SetAlpha, so the 0..1 range is restored here.
  if (f.mode() == FieldVisitor::Mode::Read) alpha_ = Clamp01(alpha_);
}

}  // namespace engine
