// SPDX-License-Identifier: MIT
#include "app/AppSession.h"

#include <ostream>

#include "game/GameRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace dusk {

bool AppSession::Start(const AppOptions& options, std::ostream& out, std::ostream& err, int& code) {
  options_ = options;
  out_ = &out;
  err_ = &err;
  engine::Engine& engine = engine::Engine::Instance();
  game::RegisterAllComponents(engine.registry());
  if (!engine.LoadSceneNow("GamePermission")) {
    err << "dusktown: the first scene \"GamePermission\" could not be loaded (see the log)\n";
    code = 1;
    return false;
  }
  return true;
}

void AppSession::BeforeFrame(long) {}
void AppSession::AfterFrame(long) {}

int AppSession::Finish(int code) { return code; }

}  // namespace dusk
