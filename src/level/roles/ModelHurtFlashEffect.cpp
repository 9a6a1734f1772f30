// SPDX-License-Identifier: MIT
#include "level/roles/ModelHurtFlashEffect.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"

namespace game {

// Flashes a figure through a property block: Flash takes over the renderer's present values, and
// the coroutine then switches the fill phase between 1 and 0.
void ModelHurtFlashEffect::Fields(engine::FieldVisitor& f) {
  f("flashColor", flashColor);
  f("flashCount", flashCount);
  f("interval", interval);
  f("fillPhaseProperty", fillPhaseProperty);
  f("fillColorProperty", fillColorProperty);
}

void ModelHurtFlashEffect::Flash() {
  if (!meshRenderer) meshRenderer = gameObject()->GetComponent<engine::SkeletonAnimation>();
  if (!meshRenderer || !isActiveAndEnabled()) return;
  // Read before writing, so values set by others go back with the flash's own.
  meshRenderer->GetPropertyBlock(mpb);
  StartCoroutine(FlashRoutine());
}

engine::Routine ModelHurtFlashEffect::FlashRoutine() {
  if (flashCount < 0) flashCount = DefaultFlashCount;
  for (int i = 0; i < flashCount; ++i) {
    // The renderer may be gone after a wait, so it is tested again before each write.
    if (!meshRenderer) co_return;
    mpb.SetColor(fillColorProperty, flashColor);
    mpb.SetFloat(fillPhaseProperty, 1);
    meshRenderer->SetPropertyBlock(mpb);
    co_await engine::WaitForSeconds{interval};
    if (!meshRenderer) co_return;
    // Phase 0 shows the figure's own look again.
    mpb.SetFloat(fillPhaseProperty, 0);
    meshRenderer->SetPropertyBlock(mpb);
    co_await engine::WaitForSeconds{interval};
  }
  co_await engine::NextFrame{};
}

}  // namespace game
