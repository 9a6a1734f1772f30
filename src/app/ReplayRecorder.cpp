// SPDX-License-Identifier: MIT
#include "app/ReplayRecorder.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <utility>

#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "frame/CommonText.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "level/player/GameUI.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/UIGameEnd.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/json/Json.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace dusk {
namespace {

// The settings that change how a level plays (the rest name servers, keys and looks).
constexpr const char* kPlaySettings[] = {
    "dev.heroAt",         "dev.items",        "ad.sim.seconds",
    "ad.sim.loadSeconds", "ad.sim.ready",     "ad.sim.loadError",
    "ad.sim.playError",   "ad.sim.autoClose", "font"};

// The header holds the open file as a void*, which keeps zlib.h out of it; the calls on the open
// file go through this cast.
gzFile Gz(void* f) { return static_cast<gzFile>(f); }

// The store records the level reads, as the game holds them now: the hero in play and the squad
// (which may be a run's own, as with --hero), the daily record and the map list that a victory
// changes, the money that collecting adds to, the tour's step and the ad switch.
std::vector<ReplayStart::Record> LevelRecords() {
  using game::UserMgr;
  std::vector<ReplayStart::Record> out;
  // Prefers the object the game holds over the stored text, since the two may differ while the
  // game runs. A key with neither gets no record at all, so its absence is kept too.
  auto text = [&out](const std::string& key, const auto& held) {
    if (held)
      out.push_back({key, false, engine::ToJsonText(*held)});
    else if (engine::Prefs::HasKey(key))
      out.push_back({key, false, engine::Prefs::GetString(key)});
  };
  text(UserMgr::CurrentUserName, UserMgr::CurrentUserData);
  text(UserMgr::CurrentUserRoleIdList, UserMgr::CurrentRoleList);
  text(UserMgr::NewDayKey, UserMgr::dailyRefresh);
  text(UserMgr::CheckPointListKey, UserMgr::checkPointClass);
  game::LocalMgr& local = game::LocalMgr::GetInstance();
  // These three are integers, marked by the true in the record's second field, and come straight
  // from the store. A missing key is left out instead of being written as 0.
  for (const std::string& key : {local.MoneyKey, UserMgr::SetpIndexKey, local.HasAdKey})
    if (engine::Prefs::HasKey(key))
      out.push_back({key, true, std::to_string(engine::Prefs::GetInt(key))});
  return out;
}

}  // namespace

ReplayRecorder* ReplayRecorder::active_ = nullptr;

ReplayRecorder::ReplayRecorder(engine::Engine& engine) : engine_(engine) {
  // Both handlers are registered under this object's address, which is what the destructor passes
  // to Remove. They capture this, so they must not outlive the recorder.
  engine_.sceneStarting.Add(this, [this](const std::string& scene) { OnSceneStarting(scene); });
  engine_.Service<engine::Input>().onFrameInput.Add(
      this, [this](const std::vector<engine::InputEvent>& events) {
        if (!recording()) return;
        // The frames counted so far came before these events, so their count has to be written
        // first. Events for which EventLine gives an empty text are left out.
        FlushFrames();
        for (const auto& e : events)
          if (std::string line = ReplayFormat::EventLine(e); !line.empty()) Write(line);
      });
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(&ReplayRecorder::OnDeath);
#endif
}

// Closes the replay first, which writes the last frame count and takes the clock hook away. Input
// is looked up with a null check, so teardown also works without that service.
ReplayRecorder::~ReplayRecorder() {
  Close();
  engine_.sceneStarting.Remove(this);
  if (auto* input = engine_.FindService<engine::Input>()) input->onFrameInput.Remove(this);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(nullptr);
#endif
}

// Any scene start ends the replay in progress, so restarting the level gives a second file instead
// of a longer first one.
void ReplayRecorder::OnSceneStarting(const std::string& scene) {
  Close();
  if (scene == game::CommonText::GameSceneName) Begin();
}

// Gathers the header except for seed, draws and held, which Begin fills in. Without a StartMgr or
// a RenderSystem the fields they would give keep their defaults, and settings that are not set are
// omitted.
ReplayStart ReplayRecorder::Start() const {
  ReplayStart s;
  s.game = DUSK_VERSION;
  if (game::StartMgr* mgr = game::StartMgr::Inst) {
    s.mode = static_cast<game::StartGameMoShi>(mgr->GetCurrentMoShi());
    s.map = mgr->GameSceenIndex;
  }
  if (auto* render = engine_.FindService<engine::RenderSystem>()) {
    s.width = render->width();
    s.height = render->height();
  }
  s.time = engine_.time();
  s.unscaledTime = engine_.unscaledTime();
  s.fixedAccumulator = engine_.fixedAccumulator();
  s.dt = engine_.deltaTime();
  s.unscaledDt = engine_.unscaledDeltaTime();
  s.timeScale = engine_.timeScale();
  s.timers = engine_.PersistentDeadlines();
  for (const char* key : kPlaySettings)
    if (auto v = engine_.settings().Get(key)) s.settings.emplace_back(key, *v);
  s.records = LevelRecords();
  return s;
}

std::filesystem::path ReplayRecorder::NewPath() const {
  const std::filesystem::path folder = engine_.DataDir() / "replays";
  std::error_code ec;
  // A failure here is not reported on the spot; it shows when Begin cannot open the file.
  std::filesystem::create_directories(folder, ec);
  const engine::DateTime now = engine::Clock::NowLocal();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  std::string level = "level";
  if (game::StartMgr* mgr = game::StartMgr::Inst)
    level = std::string(
                ReplayFormat::ModeName(static_cast<game::StartGameMoShi>(mgr->GetCurrentMoShi()))) +
            std::to_string(std::max(0, mgr->GameSceenIndex));
  // The number after the time keeps the names of one second in the order they were made.
  const auto kept = Kept(folder);
  // Takes the first number whose time-and-number prefix no kept replay has, whatever level that
  // replay is of. Two levels begun in the same second get 000 and 001. Comparing whole names would
  // let both take 000 when their levels differ, and they would then sort by level name.
  for (int n = 0;; ++n) {
    char prefix[48];
    std::snprintf(prefix, sizeof prefix, "%s-%03d-", stamp, n);
    const bool taken = std::any_of(kept.begin(), kept.end(), [&prefix](const auto& p) {
      return p.filename().string().rfind(prefix, 0) == 0;
    });
    if (!taken) return folder / (prefix + level + ReplayFormat::kExtension);
  }
}

std::vector<std::filesystem::path> ReplayRecorder::Kept(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With the error code passed in, a folder that cannot be opened gives an empty list instead of
  // an exception.
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file(ec) && e.path().extension() == ReplayFormat::kExtension)
      files.push_back(e.path());
  std::sort(files.begin(), files.end());  // names start with the time they were made
  return files;
}

void ReplayRecorder::Begin() {
  auto& input = engine_.Service<engine::Input>();
  input.CancelPointer();  // a press from before the level is no press in it
  ReplayStart start = Start();
  start.seed = engine::Random::SeedUsed();
  start.draws = engine::Random::Draws();
  start.held = input.Held();

  path_ = NewPath();
  auto kept = Kept(path_.parent_path());
  std::error_code ec;
  // Deletes the oldest files until one place is free for the new one. If kKept were 5 and 5 files
  // were there, i = 0 passes (5 < 6) and i = 1 does not (6 < 6), so 4 remain. Adding on both sides
  // avoids an unsigned subtraction that would wrap when few files exist.
  for (std::size_t i = 0; i + ReplayFormat::kKept < kept.size() + 1; ++i)
    std::filesystem::remove(kept[i], ec);
  file_ = gzopen(path_.string().c_str(), "wb6");
  if (!file_) {
    engine::Log::Warning("replay: " + path_.string() +
                         " cannot be written; this level is not kept");
    return;
  }
  active_ = this;
  // Write adds a newline of its own, so the last character of the header text is dropped.
  Write(start.Text().substr(0, start.Text().size() - 1));
  Flush();
  engine::Log::Info("replay: recording " + path_.string());
  startTime_ = engine_.time();
  second_ = 0;
  pendingFrames_ = 0;
  // With no frame time remembered, the next BeforeStep is certain to write one, so the replay's
  // first frame has its length stated.
  dt_.reset();
  endShown_ = false;
  beganThisFrame_ = true;
  // Set only after NewPath has read the clock for the file name, so that read leaves no line in
  // the replay. The hook hands the time back unchanged.
  engine::Clock::SetLocalReadHook([this](engine::DateTime now) {
    FlushFrames();
    Write("c " + std::to_string(now.TotalSeconds()));
    return now;
  });
}

void ReplayRecorder::Write(const std::string& line) {
  if (!file_) return;
  gzwrite(Gz(file_), line.data(), static_cast<unsigned>(line.size()));
  gzputc(Gz(file_), '\n');
}

// Frames with nothing to note are kept as one number: five quiet frames become the line "5". Call
// this before writing any other line during play, or that line would land ahead of frames that
// came before it. A count of zero writes nothing.
void ReplayRecorder::FlushFrames() {
  if (pendingFrames_ == 0) return;
  Write(std::to_string(pendingFrames_));
  pendingFrames_ = 0;
}

void ReplayRecorder::Flush() {
  // A sync flush makes everything written so far readable without ending the stream. It costs
  // compression, so it is done at marks such as a new second and not after each line.
  if (file_) gzflush(Gz(file_), Z_SYNC_FLUSH);
}

void ReplayRecorder::BeforeStep(double dt) {
  if (!recording() || (dt_ && *dt_ == dt)) return;
  FlushFrames();
  // Whole ticks are written only when they give back exactly the same double. If kTicksPerSecond
  // were 1000, 0.016 would become "@16", while 1/60 would round to 17, fail the comparison and be
  // written in full after "@=".
  const double ticks = std::round(dt * ReplayFormat::kTicksPerSecond);
  if (ticks / ReplayFormat::kTicksPerSecond == dt)
    Write("@" + std::to_string(static_cast<long>(ticks)));
  else
    Write("@=" + ReplayFormat::Exact(dt));
  dt_ = dt;
}

void ReplayRecorder::AfterFrame() {
  if (!recording() || std::exchange(beganThisFrame_, false)) return;
  ++pendingFrames_;
  // The small addition keeps a sum such as 0.9999999999 from counting as second 0. A frame that
  // jumps from second 3 to 5 writes one hash, for 5.
  const int second = static_cast<int>(std::floor(engine_.time() - startTime_ + 1e-9));
  if (second > second_) {
    second_ = second;
    FlushFrames();
    const game::LevelStateHash hash = game::LevelStateHash::Now();
    std::string line = "h " + std::to_string(second);
    for (auto part : hash.parts) {
      char hex[12];
      std::snprintf(hex, sizeof hex, " %08x", part);
      line += hex;
    }
    Write(line);
    Flush();
  }
  const auto end = EndOnScreen();
  // Writes the result on the first frame the end screen is up. Should the screen go and come back,
  // it is written again.
  if (end && !endShown_) {
    FlushFrames();
    Write(end->Text());
    Flush();
  }
  endShown_ = end.has_value();
}

std::optional<ReplayEnd> ReplayRecorder::EndOnScreen() {
  // The cast gives null when another panel, or none, is on top, so this answers only while the end
  // screen is the top panel.
  auto* end = game::StartMgr::Inst
                  ? dynamic_cast<game::UIGameEnd*>(game::StartMgr::Inst->panelMgr->Top())
                  : nullptr;
  if (!end) return std::nullopt;
  ReplayEnd e;
  e.result = end->GameState ? "victory" : "defeat";
  if (auto* hero = game::PlayerCtr::GetInstance) {
    e.kills = hero->KillZombieNumber;
    e.money = hero->CurrentMoneyNumber;
    e.band = hero->CurrentPeopleNumber;
  }
  if (auto* hud = game::GameUI::Instance) e.day = hud->GetCurrentDay();
  return e;
}

void ReplayRecorder::Close() {
  // Makes a second call harmless: the destructor, a scene start and the end of the run may each
  // close the same replay.
  if (!file_) return;
  FlushFrames();
  gzclose(Gz(file_));
  file_ = nullptr;
  // The hook captures this recorder, so it must not stay installed once recording stops.
  engine::Clock::SetLocalReadHook(nullptr);
  if (active_ == this) active_ = nullptr;
}

// A sanitizer's report ends the process: what the level did up to the fatal frame is written
// out first, and the report's reader is told where it is.
void ReplayRecorder::OnDeath() {
  // The sanitizer's callback takes no arguments, so the recorder is found through the static
  // pointer. Z_FINISH completes the gzip stream without closing the file.
  ReplayRecorder* r = active_;
  if (!r || !r->file_) return;
  r->FlushFrames();
  gzflush(Gz(r->file_), Z_FINISH);
  std::fprintf(stderr, "replay: %s\n", r->path_.string().c_str());
}

}  // namespace dusk
