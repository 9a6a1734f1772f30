// SPDX-License-Identifier: MIT
#include "app/ReplayPlayer.h"

#include <cmath>
#include <ostream>

#include "app/ReplayRecorder.h"
#include "data/CsvCtr.h"
#include "data/LocalMgr.h"
#include "data/SaveNotice.h"
#include "data/UserMgr.h"
#include "frame/CommonText.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UISceneLoading.h"
#include "level/player/GameUI.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"

namespace dusk {

// Plays a recorded level through the live engine and compares the two as it goes. Start puts
// settings, store records and user data in place and requests the level's scene; OnSceneStarting
// restores clocks, random numbers and held input when that scene starts. From then on FrameTime
// feeds the input and frame time of the coming frame, and AfterFrame counts that frame off and
// runs the checks recorded behind it. Both move one cursor through the replay's items. Finish
// turns the outcome into a message and an exit code.
ReplayPlayer::ReplayPlayer(Replay replay, Options options, std::ostream& out, std::ostream& err)
    : replay_(std::move(replay)), options_(std::move(options)), out_(out), err_(err) {}

// The scene listener and the clock hook both capture this object, so they must be gone before it
// is. The engine may already have been destroyed, hence the test.
ReplayPlayer::~ReplayPlayer() {
  if (engine::Engine::Exists()) engine::Engine::Instance().sceneStarting.Remove(this);
  engine::Clock::SetLocalReadHook(nullptr);
}

// Start calls this twice, which does no harm as the same keys get the same values. An integer
// record's text must already be known to parse, since the result is used untested.
void ReplayPlayer::LoadRecords() {
  for (const auto& r : replay_.start.records) {
    if (r.integer)
      engine::Prefs::SetInt(r.key, *engine::ParseNumber<int>(r.text));
    else
      engine::Prefs::SetString(r.key, r.text);
  }
}

bool ReplayPlayer::Start(int& code) {
  engine::Engine& engine = engine::Engine::Instance();
  const ReplayStart& s = replay_.start;
  for (const auto& [key, value] : s.settings) engine.settings().Set(key, value);
  // Set after the recorded settings, so that a recorded value for the same key cannot win.
  engine.settings().Set("net.offline", "1");  // a replay reports nothing to the server
  engine.Service<engine::Input>().SetDevicesIgnored(true);
  LoadRecords();  // before the main manager reads them (the tour's step, the daily record)
  if (!engine.LoadSceneNow(game::CommonText::GameLogin) || !game::StartMgr::Inst) {
    err_ << "dusktown: the log-in scene could not be loaded (see the log)\n";
    code = 1;
    return false;
  }
  engine.Step(0);  // the main manager starts and shows its first panel
  // What the main manager's start may have changed goes back to what the level found.
  LoadRecords();
  using game::UserMgr;
  // Objects already in memory do not follow the store, so they are read out again after the second
  // LoadRecords. The hero row is looked up by the user's ID and therefore comes after the user.
  game::LocalMgr& local = game::LocalMgr::GetInstance();
  UserMgr::CurrentUserData = local.GetStringClass<game::UserData>(UserMgr::CurrentUserName);
  if (!UserMgr::CurrentUserData) UserMgr::LoadCurrentUser();
  if (const game::CsvCtr* tables = game::StartMgr::CsvCtr())
    if (const game::HeroData* row = tables->GetHeroData(UserMgr::CurrentUserData->ID))
      UserMgr::Data = *row;
  UserMgr::CurrentRoleList = local.GetStringClass<game::RoleList>(UserMgr::CurrentUserRoleIdList);
  UserMgr::dailyRefresh = local.GetStringClass<game::DailyRefresh>(UserMgr::NewDayKey);
  UserMgr::checkPointClass =
      local.GetStringClass<game::CheckPointClass>(UserMgr::CheckPointListKey);

  game::StartMgr& mgr = *game::StartMgr::Inst;
  mgr.SetCurrentMoShi(static_cast<int>(s.mode));
  mgr.GameSceenIndex = s.map;
  if (!game::SaveNotice::IsNotice(mgr.panelMgr->Top())) mgr.panelMgr->Pop();
  mgr.panelMgr->Push(std::make_unique<game::UISceneLoading>());
  // Added only after the log-in scene has loaded and before the level is requested, so the level's
  // start cannot be missed.
  engine.sceneStarting.Add(this, [this](const std::string& scene) { OnSceneStarting(scene); });
  engine.LoadSceneAsync(game::CommonText::GameSceneName);
  engine::Log::Info("replay: playing " + options_.file);
  return true;
}

void ReplayPlayer::OnSceneStarting(const std::string& scene) {
  // Once the level plays, another scene starting means it was left, and finished() turns true.
  if (playing_ || left_) {
    left_ = true;
    return;
  }
  if (scene != game::CommonText::GameSceneName) return;
  engine::Engine& engine = engine::Engine::Instance();
  const ReplayStart& s = replay_.start;
  engine.RestoreTime(s.time, s.unscaledTime, s.fixedAccumulator, s.dt, s.unscaledDt);
  engine.SetTimeScale(s.timeScale);
  if (!engine.SetPersistentDeadlines(s.timers))
    engine::Log::Warning(
        "replay: the routines kept across scenes are not those of the recording; "
        "the level may play differently");
  engine::Random::Restore(s.seed, s.draws);
  auto& input = engine.Service<engine::Input>();
  // Cancelling comes first; the other way round it could undo a held pointer that was just
  // restored.
  input.CancelPointer();
  input.RestoreHeld(s.held);
  engine::Clock::SetLocalReadHook([this](engine::DateTime now) {
    if (clockReads_.empty()) return now;  // more reads than the level made: the hash will say
    const std::int64_t t = clockReads_.front();
    clockReads_.pop_front();
    return engine::DateTime::FromTotalSeconds(t);
  });
  // Read after RestoreTime, because Second() counts from the restored clock and not from the time
  // spent loading.
  startTime_ = engine.time();
  playing_ = true;
}

double ReplayPlayer::FrameTime(double dt) {
  if (!playing_ || stopped_ || left_) return dt;
  // A group is opened once: with a count of 57 the first call injects its events and queues its
  // clock reads, and the next 56 only return the same dt_.
  if (framesLeft_ == 0) {
    if (!FramesAhead()) return dt;
    const auto* frames = std::get_if<ReplayFrames>(&replay_.items[cursor_]);
    if (!frames) return dt;
    ++cursor_;
    framesLeft_ = frames->count;
    auto& input = engine::Engine::Instance().Service<engine::Input>();
    for (const auto& e : frames->events) input.Inject(e);
    clockReads_.insert(clockReads_.end(), frames->clockReads.begin(), frames->clockReads.end());
    dt_ = frames->dt;
  }
  return dt_;
}

int ReplayPlayer::Second() const {
  // The small addition absorbs rounding: 2.9999999999 s since the start counts as second 3, not 2.
  return static_cast<int>(std::floor(engine::Engine::Instance().time() - startTime_ + 1e-9));
}

void ReplayPlayer::AfterFrame() {
  if (!playing_ || stopped_ || left_ || framesLeft_ == 0) return;
  ++framesPlayed_;
  if (--framesLeft_ > 0) return;
  // Several checks may follow one group, such as a hash and then the level's end. The loop leaves
  // the next group of frames for FrameTime and halts at the first mismatch.
  while (FramesAhead() && mismatch_.empty() && !stopped_) {
    const ReplayItem& item = replay_.items[cursor_];
    if (std::holds_alternative<ReplayFrames>(item)) break;
    ++cursor_;
    if (const auto* check = std::get_if<ReplayCheck>(&item))
      Check(*check);
    else
      CheckEnd(std::get<ReplayEnd>(item));
  }
}

void ReplayPlayer::Check(const ReplayCheck& check) {
  const int second = Second();
  // The clock is compared before the hash, so that a drift in time is reported as such and not as
  // a difference in state.
  if (second != check.second) {
    mismatch_ = "second " + std::to_string(check.second) +
                " differs: the clock (the replay is at second " + std::to_string(check.second) +
                ", the level here at second " + std::to_string(second) + ")";
    return;
  }
  const game::LevelStateHash here = game::LevelStateHash::Now();
  if (here != check.hash) {
    mismatch_ = "second " + std::to_string(check.second) +
                " differs: " + here.Differences(check.hash) +
                " (here: " + game::LevelStateHash::Describe() + ")";
    return;
  }
  lastSecond_ = check.second;
  if (options_.screenshotSecond && *options_.screenshotSecond == check.second &&
      !options_.screenshot.empty() &&
      !engine::Engine::Instance().Service<engine::RenderSystem>().SaveScreenshot(
          options_.screenshot))
    err_ << "dusktown: the screenshot " << options_.screenshot << " could not be written\n";
  // Reached only when the hash matched, and only for a second that has a check in the replay;
  // otherwise play runs on.
  if (options_.until && *options_.until == check.second) Stop();
}

void ReplayPlayer::CheckEnd(const ReplayEnd& end) {
  const auto here = ReplayRecorder::EndOnScreen();
  // The comparison leaves out the offset, which only says where the line stood in the file.
  if (!here || !(*here == end)) {
    mismatch_ = "second " + std::to_string(Second()) +
                " differs: the level's end (the replay: " + end.Text() +
                "; here: " + (here ? here->Text() : "no end screen") + ")";
    return;
  }
  lastEnd_ = end;
}

// --until: the replay lets go of the game at that moment.
void ReplayPlayer::Stop() {
  stopped_ = true;
  engine::Clock::SetLocalReadHook(nullptr);
  out_ << "replay: stopped after second " << lastSecond_ << " of " << options_.file << "\n";
  // Without a window finished() is now true. With one, the devices work again and the level is
  // paused unless its time already stands still.
  if (!options_.window) return;
  engine::Engine::Instance().Service<engine::Input>().SetDevicesIgnored(false);
  if (game::GameUI* hud = game::GameUI::Instance; hud && engine::Time::timeScale() != 0)
    hud->OnClickPause();
}

bool ReplayPlayer::finished() const {
  if (!mismatch_.empty() || left_) return true;
  // A stopped replay with a window goes on until another scene starts and sets left_.
  if (stopped_) return !options_.window;
  // Without playing_, the frames before the level starts would already count as the end, as
  // framesLeft_ is 0 then too.
  return playing_ && framesLeft_ == 0 && !FramesAhead();
}

// A mismatch gives 1 whatever code came in; a level that never started keeps a nonzero code and
// turns 0 into 1.
int ReplayPlayer::Finish(int code) {
  engine::Clock::SetLocalReadHook(nullptr);
  if (!mismatch_.empty()) {
    err_ << "dusktown: " << options_.file << ": " << mismatch_ << "\n";
    return 1;
  }
  if (!playing_) {
    err_ << "dusktown: " << options_.file << ": the level never started\n";
    return code != 0 ? code : 1;
  }
  out_ << "replay: " << options_.file << ": " << framesPlayed_ << " frames to second "
       << lastSecond_ << ", " << (lastEnd_ ? lastEnd_->Text() : std::string("no end screen"))
       << (replay_.cut ? " (the file is cut short: played to its last whole frame)" : "")
       << (stopped_ ? "" : "; every second matched") << "\n";
  return code;
}

}  // namespace dusk
