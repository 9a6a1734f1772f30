// SPDX-License-Identifier: MIT
#include "platform/render/Screen.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace engine {

// Answers from the RenderSystem's logical size, falling back to its default constants while there
// is no engine or no RenderSystem, so it can be called at any time.
int Screen::width() {
  if (!Engine::Exists()) return RenderSystem::kDefaultWidth;
  auto* rs = Engine::Instance().FindService<RenderSystem>();
  return rs ? rs->width() : RenderSystem::kDefaultWidth;
}

int Screen::height() {
  if (!Engine::Exists()) return RenderSystem::kDefaultHeight;
  auto* rs = Engine::Instance().FindService<RenderSystem>();
  return rs ? rs->height() : RenderSystem::kDefaultHeight;
}

}  // namespace engine
