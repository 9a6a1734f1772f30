// SPDX-License-Identifier: MIT
#include "app/AppSession.h"

#include <ostream>

#include "app/StoreSeed.h"
#include "game/GameRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace dusk {

bool AppSession::Start(const AppOptions& options, std::ostream& out, std::ostream& err, int& code) {
  options_ = options;
  out_ = &out;
  err_ = &err;
  engine::Engine& engine = engine::Engine::Instance();
  game::RegisterAllComponents(engine.registry());

  std::string error;
  if (!engine::Prefs::Open(engine.DataDir() / "dusktown.db", error)) {
    err << "dusktown: " << error << "\n";
    code = 1;
    return false;
  }
  if (!options.storeSeed.empty() && !SeedStore(options.storeSeed, error)) {
    err << "dusktown: " << error << "\n";
    code = 2;
    return false;
  }
  if (options.dumpStore) {
    out << DumpStore() << "\n";
    code = 0;
    return false;
  }
  if (!engine.LoadSceneNow("GamePermission")) {
    err << "dusktown: the first scene \"GamePermission\" could not be loaded (see the log)\n";
    code = 1;
    return false;
  }
  return true;
}

void AppSession::BeforeFrame(long) {}
void AppSession::AfterFrame(long) {}

int AppSession::Finish(int code) {
  engine::Prefs::Close();
  return code;
}

}  // namespace dusk
