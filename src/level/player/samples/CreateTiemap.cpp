// SPDX-License-Identifier: MIT
#include "level/player/samples/CreateTiemap.h"

#include "platform/ui/Text.h"

namespace game {

// Exposes the text reference and fills it once in Start; an unset reference is skipped.
void CreateTiemap::Fields(engine::FieldVisitor& f) { f("TxtShow", TxtShow); }

void CreateTiemap::Start() {
  if (TxtShow) TxtShow->SetText(kGreeting);
}

}  // namespace game
