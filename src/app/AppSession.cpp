// SPDX-License-Identifier: MIT
#include "app/AppSession.h"

#include <ostream>

#include "app/AppDisplay.h"
#include "app/DevCrowd.h"
#include "app/DevItems.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/StoreSeed.h"
#include "collection/TenUI.h"
#include "collection/UIChouKaPanel.h"
#include "data/CsvCtr.h"
#include "data/LocalMgr.h"
#include "data/SaveNotice.h"
#include "data/UserMgr.h"
#include "frame/CommonText.h"
#include "frame/DebugOverlay.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UISceneLoading.h"
#include "game/GameRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"

namespace dusk {

AppSession::AppSession() = default;
AppSession::~AppSession() = default;

bool AppSession::Start(const AppOptions& options, std::ostream& out, std::ostream& err, int& code) {
  options_ = options;
  out_ = &out;
  err_ = &err;
  engine::Engine& engine = engine::Engine::Instance();
  game::RegisterAllComponents(engine.registry());

  std::string error;
  if (!options.script.empty()) {
    auto script = Script::Load(options.script, error);
    if (!script) {
      err << error << "\n";
      code = 2;
      return false;
    }
    script_ = std::make_unique<ScriptRunner>(std::move(*script), err);
  }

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

  if (!options.screenshot.empty()) {
    screenshotFile_ = options.screenshot;
    if (options.screenshotFrame) screenshotFrame_ = *options.screenshotFrame;
    // Headless with nothing else to end the run: the first frame is the picture.
    if (screenshotFrame_ < 0 && options.headless && !options.frames && !options.seconds &&
        options.script.empty())
      screenshotFrame_ = 1;
  }
  auto& render = engine.Service<engine::RenderSystem>();
  // "vsync" 0 lets the window draw as fast as the frame cap allows (for measuring).
  const bool vsync = engine.settings().GetInt("vsync", 1) != 0;
  static_assert(WindowSize{}.width == engine::RenderSystem::kDefaultWidth &&
                WindowSize{}.height == engine::RenderSystem::kDefaultHeight);
  const WindowSize size = options.size;
  // A display that does not answer leaves SDL on a driver that shows nothing: the game would
  // run with no window and no end. Only --headless runs without one.
  if (const std::string driver = options.headless ? "" : DriverWithoutWindows(); !driver.empty()) {
    err << "dusktown: no window can be shown on " << DisplayName()
        << ": SDL could start only its \"" << driver
        << "\" video driver, which shows nothing; check the display, or run with"
        << " --headless\n";
    code = 1;
    return false;
  }
  if (!options.headless && !render.OpenWindow(size.width, size.height, "Dusktown", vsync)) {
    err << "dusktown: the window could not be opened (see the log)\n";
    code = 1;
    return false;
  }
  // Headless the picture is what a window of the asked size would draw: its 16:9 part.
  if (options.headless) {
    auto [w, h] = engine::RenderSystem::LogicalSize(size.width, size.height);
    if (!render.OpenOffscreen(w, h)) {
      err << "dusktown: a " << w << "x" << h
          << " drawing surface could not be made (see the log)\n";
      code = 1;
      return false;
    }
  }
  engine.Service<engine::Input>();  // pumps the window's events from the first frame on
  game::DebugOverlay::Create();     // F3 shows the frame rate
  if (replay_) {
    ReplayPlayer::Options play;
    play.file = options.replay;
    play.until = options.until;
    play.window = !options.headless;
    screenshotFrame_ = -1;          // a picture of the last frame, unless...
    if (options.screenshotFrame) {  // ...FILE@N: with a replay, game second N
      play.screenshot = options.screenshot;
      play.screenshotSecond = static_cast<int>(*options.screenshotFrame);
      screenshotFile_.clear();
    }
    for (const auto& [key, value] : replay_->start.settings)
      if (key == "dev.items" && value == "1") options_.items = true;
    player_ = std::make_unique<ReplayPlayer>(std::move(*replay_), play, out, err);
    replay_.reset();
    return player_->Start(code);
  }
  // Every level from here on is kept as a replay.
  if (options.items) engine.settings().Set("dev.items", "1");
  recorder_ = std::make_unique<ReplayRecorder>(engine);
  if (options.autoplay) {
    if (!options.levelStart) options_.levelStart = LevelStart{game::StartGameMoShi::ChuangGuan, 1};
    // With no limit at all one level is played.
    long levels = options.autoplayLevels.value_or(options.frames || options.seconds ? 0 : 1);
    autoPlayer_ =
        std::make_unique<AutoPlayer>(*options_.levelStart, options.seed.value_or(1), levels, out);
    return StartLevel(*options_.levelStart, err, code);
  }
  if (options.levelStart) return StartLevel(*options.levelStart, err, code);
  if (!options.panel.empty()) return StartPanel(options.panel, err, code);
  if (!engine.LoadSceneNow("GamePermission")) {
    err << "dusktown: the first scene \"GamePermission\" could not be loaded (see the log)\n";
    code = 1;
    return false;
  }
  return true;
}

bool AppSession::StartLevel(const LevelStart& level, std::ostream& err, int& code) {
  engine::Engine& engine = engine::Engine::Instance();
  if (!engine.LoadSceneNow(game::CommonText::GameLogin) || !game::StartMgr::Inst) {
    err << "dusktown: the log-in scene could not be loaded (see the log)\n";
    code = 1;
    return false;
  }
  engine.Step(0);  // the main manager starts and shows its first panel
  // The lobby would have loaded the hero in play (or made the starting hero) and the squad.
  game::UserMgr::LoadCurrentUser();
  if (options_.hero && !PlayHero(*options_.hero, err, code)) return false;
  if (auto squad = game::LocalMgr::GetInstance().GetStringClass<game::RoleList>(
          game::UserMgr::CurrentUserRoleIdList))
    game::UserMgr::CurrentRoleList = *squad;
  game::StartMgr& mgr = *game::StartMgr::Inst;
  mgr.SetCurrentMoShi(static_cast<int>(level.mode));
  mgr.GameSceenIndex = level.index;
  // The welcome goes; a notice about saves stays for the player to read.
  if (!game::SaveNotice::IsNotice(mgr.panelMgr->Top())) mgr.panelMgr->Pop();
  mgr.panelMgr->Push(std::make_unique<game::UISceneLoading>());
  engine.LoadSceneAsync(game::CommonText::GameSceneName);
  return true;
}

// --hero: the hero's own saved record if it has one, else a fresh one from the hero table; only
// for this run (the store keeps the hero in play).
bool AppSession::PlayHero(int id, std::ostream& err, int& code) {
  const game::CsvCtr* tables = game::StartMgr::CsvCtr();
  const game::HeroData* row = tables ? tables->GetHeroData(id) : nullptr;
  if (!row || !game::UserMgr::IsPlayableHero(id)) {
    err << "dusktown: --hero " << id << " is no playable hero (10001 to 10005)\n";
    code = 2;
    return false;
  }
  if (auto own = game::LocalMgr::GetInstance().GetStringClass<game::UserData>(std::to_string(id))) {
    game::UserMgr::CurrentUserData = *own;
  } else {
    game::UserData fresh;
    fresh.ID = row->ID;
    fresh.Name = row->Name;
    fresh.HPMax = row->Hp;
    fresh.Attack = row->Att;
    fresh.AttackSP = row->AttSp;
    game::UserMgr::CurrentUserData = fresh;
  }
  game::UserMgr::Data = *row;
  return true;
}

bool AppSession::StartPanel(const std::string& panel, std::ostream& err, int& code) {
  if (panel != "draw" && panel != "ten") {
    err << "dusktown: --panel wants draw or ten, not " << panel << "\n";
    code = 2;
    return false;
  }
  engine::Engine& engine = engine::Engine::Instance();
  if (!engine.LoadSceneNow(game::CommonText::GameLogin) || !game::StartMgr::Inst) {
    err << "dusktown: the log-in scene could not be loaded (see the log)\n";
    code = 1;
    return false;
  }
  engine.Step(0);  // the main manager starts and shows its first panel
  // The lobby would have made the starting roles on a first start.
  if (!engine::Prefs::HasKey(game::UserMgr::CurrentUserRoleName)) {
    game::UserMgr::ChuShiHuaRole(1000, 1);
    game::UserMgr::ChuShiHuaRole(1001, 1);
  }
  // The welcome goes; a notice about saves stays above the panel for the player to read.
  game::PanelMgr& panels = *game::StartMgr::Inst->panelMgr;
  if (panel == "draw")
    game::SaveNotice::ReplaceBelowNotices(panels, std::make_unique<game::UIChouKaPanel>());
  else  // as the tutorial does: no free draw spent
    game::SaveNotice::ReplaceBelowNotices(panels, std::make_unique<game::TenUI>());
  return true;
}

void AppSession::BeforeFrame(long) {
  if (options_.items && !itemsPlaced_) itemsPlaced_ = DevItems::PlaceWhenReady();
  if (!crowdPlaced_)
    crowdPlaced_ = DevCrowd::FillWhenReady(
        engine::Engine::Instance().settings().GetInt(DevCrowd::kSetting, 0));
  if (autoPlayer_) {
    autoPlayer_->BeforeFrame();
    finished_ = finished_ || autoPlayer_->finished();
    // A lost level: the replay that shows it.
    const auto& levels = autoPlayer_->summaries();
    for (; levelsSummed_ < levels.size(); ++levelsSummed_)
      if (levels[levelsSummed_].result == "defeat") TellReplay(*out_, "the defeat");
  }
  if (!script_) return;
  script_->BeforeFrame();
  finished_ = script_->finished();
}

double AppSession::FrameTime(double dt) {
  if (player_) return player_->FrameTime(dt);
  if (recorder_) recorder_->BeforeStep(dt);
  return dt;
}

void AppSession::TellReplay(std::ostream& to, const char* why) const {
  if (recorder_ && !recorder_->path().empty())
    to << "replay of " << why << ": " << recorder_->path().string() << "\n";
}

void AppSession::AfterFrame(long frame) {
  if (recorder_) recorder_->AfterFrame();
  if (player_) {
    player_->AfterFrame();
    finished_ = finished_ || player_->finished();
  }
  // A frame-numbered screenshot ends a run that has nothing else to wait for.
  if (screenshotFrame_ >= 0 && frame + 1 == screenshotFrame_) {
    TakeScreenshot();
    if (!script_ && !options_.frames && !options_.seconds) finished_ = true;
  }
}

void AppSession::TakeScreenshot() {
  if (screenshotFile_.empty() || screenshotTaken_) return;
  screenshotTaken_ = true;
  if (!engine::Engine::Instance().Service<engine::RenderSystem>().SaveScreenshot(screenshotFile_))
    *err_ << "dusktown: the screenshot " << screenshotFile_ << " could not be written\n";
}

int AppSession::Finish(int code) {
  if (autoPlayer_) autoPlayer_->Finish();
  if (code == 0 && screenshotFrame_ < 0) TakeScreenshot();
  if (recorder_) recorder_->Close();
  if (player_) code = player_->Finish(code);
  if (script_ && script_->failed()) {
    code = 1;
    TellReplay(*err_, "the failed check");
  }
  if (script_ && !script_->finished() && !script_->AtLastCommand()) {
    *err_ << script_->file() << ":" << script_->CurrentLine()
          << ": expected the script to run to its end, found the game stopped here\n";
    code = 1;
  }
  engine::Prefs::Close();
  return code;
}

}  // namespace dusk
