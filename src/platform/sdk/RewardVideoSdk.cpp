// SPDX-License-Identifier: MIT
#include "platform/sdk/RewardVideoSdk.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// Plays simulated rewarded videos in steps driven by frame time. A placement waits in loads_ until
// its delay runs out and is then marked in ready_; Show takes that mark and starts the countdown,
// and Close queues the next load. AfterUpdate moves both the loads and the countdown forward and
// pays the reward when the count reaches zero. Events go through Raise, which runs the listener on
// the worker while the caller waits. mutex_ guards the listener and the ready marks; the rest of
// the show's state is used without it.
constexpr const char* kOverlay = "Sdk/RewardVideo";
constexpr double kRetrySeconds = 2.0;

// Takes the setting when its whole text is a finite number of zero or more, otherwise keeps the
// fallback. With a fallback of 5, "2.5" gives 2.5, while "5s" (text left over), "-1" and "inf"
// give 5.
double SettingSeconds(const Settings& s, std::string_view key, double fallback) {
  auto v = s.Get(key);
  if (!v) return fallback;
  double out = fallback;
  auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
  return ec == std::errc() && p == v->data() + v->size() && std::isfinite(out) && out >= 0
             ? out
             : fallback;
}

bool IsAdAccountId(const std::string& s, std::size_t n) {
  if (s.size() != n) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

bool IsLowerHex(const std::string& s, std::size_t n) {
  if (s.size() != n) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
  return true;
}

}  // namespace

RewardVideoSdk::RewardVideoSdk(Engine& engine) : engine_(engine) {}

// Joins the worker before any member is destroyed, so no queued event can touch half-destroyed
// state.
RewardVideoSdk::~RewardVideoSdk() { worker_.Stop(); }

RewardVideoSdk::Config RewardVideoSdk::ReadConfig() const {
  const Settings& s = engine_.settings();
  Config c;
  c.seconds = SettingSeconds(s, "ad.sim.seconds", c.seconds);
  c.loadSeconds = SettingSeconds(s, "ad.sim.loadSeconds", c.loadSeconds);
  c.ready = s.GetInt("ad.sim.ready", 1) != 0;
  c.loadError = s.GetInt("ad.sim.loadError", 0);
  c.playError = s.GetInt("ad.sim.playError", 0);
  c.autoClose = s.GetInt("ad.sim.autoClose", 0) != 0;
  return c;
}

void RewardVideoSdk::Init(const std::string& appId, const std::string& appKey,
                          std::function<void()> onSuccess,
                          std::function<void(const std::string&)> onFailure) {
  bool ok = IsAdAccountId(appId, 14) && IsLowerHex(appKey, 32);
  // Capturing the callbacks by reference holds because RunAndWait returns after the lambda has
  // run; when the queue is stopped, neither callback is called.
  worker_.RunAndWait([ok, &onSuccess, &onFailure] {
    if (ok) {
      if (onSuccess) onSuccess();
    } else if (onFailure) {
      onFailure("the application id must be 14 letters and digits and the key 32 hex digits");
    }
  });
}

void RewardVideoSdk::SetListener(std::shared_ptr<const RewardVideoListener> listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

// Copies the listener pointer under the lock and calls it after unlocking, so a handler may call
// IsReady or SetListener, and a replaced listener lives until its handler returns. Callers must
// not hold mutex_, since the worker takes it while they wait.
void RewardVideoSdk::Raise(const std::function<void(const RewardVideoListener&)>& fn) {
  worker_.RunAndWait([this, &fn] {
    std::shared_ptr<const RewardVideoListener> l;
    {
      std::lock_guard lock(mutex_);
      l = listener_;
    }
    if (l) fn(*l);
  });
}

void RewardVideoSdk::AddAutoLoad(const std::vector<std::string>& placements) {
  for (const auto& p : placements) {
    {
      std::lock_guard lock(mutex_);
      // A known placement is skipped whatever its mark, so registering it twice does not queue two
      // loads.
      if (ready_.count(p)) continue;
      ready_[p] = false;
    }
    ScheduleLoad(p, ReadConfig().loadSeconds);
  }
}

void RewardVideoSdk::ScheduleLoad(const std::string& placement, double delay) {
  if (!ReadConfig().ready) {
    if (debugLog_) Log::Info("[ads] " + placement + ": no video to load (ad.sim.ready is 0)");
    return;
  }
  loads_.push_back({placement, delay});
}

void RewardVideoSdk::FinishLoad(const std::string& placement) {
  Config c = ReadConfig();
  if (!c.ready) return;
  if (c.loadError != 0) {
    std::string code = std::to_string(c.loadError);
    Raise([&](const RewardVideoListener& l) {
      if (l.onLoadFail) l.onLoadFail(placement, code, "no fill", "{\"network\":\"simulated\"}");
    });
    // Loading keeps trying, as a real provider does; the retry reads the settings again.
    ScheduleLoad(placement, kRetrySeconds);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    // Set before onLoad is raised, so that a handler asking IsReady gets true.
    ready_[placement] = true;
  }
  Raise([&](const RewardVideoListener& l) {
    if (l.onLoad) l.onLoad(placement);
  });
}

bool RewardVideoSdk::IsReady(const std::string& placement) {
  std::lock_guard lock(mutex_);
  auto it = ready_.find(placement);
  return it != ready_.end() && it->second;
}

void RewardVideoSdk::Show(const std::string& placement) {
  // One video runs at a time. IsReady takes mutex_ itself, so it has to return before the block
  // below locks it.
  if (showing_ || !IsReady(placement)) return;
  {
    std::lock_guard lock(mutex_);
    ready_[placement] = false;
  }
  Config c = ReadConfig();
  placement_ = placement;
  // Set before any event, so a handler sees Showing() as true and the failing path can end through
  // Close, which does nothing unless showing_ is set.
  showing_ = true;
  rewarded_ = false;
  autoClose_ = c.autoClose;
  remaining_ = c.seconds;
  if (c.playError != 0) {
    std::string code = std::to_string(c.playError);
    Raise([code](const RewardVideoListener& l) {
      if (l.onPlayFail) l.onPlayFail(code);
    });
    Close();
    return;
  }
  OpenOverlay();
  std::string extra = "{\"placement\":\"" + placement + "\",\"network\":\"simulated\"}";
  Raise([extra](const RewardVideoListener& l) {
    if (l.onVideoStart) l.onVideoStart(extra);
  });
}

void RewardVideoSdk::Close() {
  if (!showing_) return;
  showing_ = false;
  CloseOverlay();
  std::string p = placement_;
  Raise([p](const RewardVideoListener& l) {
    if (l.onClose) l.onClose(p);
  });
  ScheduleLoad(p, ReadConfig().loadSeconds);
}

void RewardVideoSdk::AfterUpdate(float, float unscaledDt) {
  if (!loads_.empty()) {
    // Due names are collected first and finished after the scan, because a failed load calls
    // ScheduleLoad, which appends to loads_ and could invalidate the iterator. Its two-second
    // retry starts counting in the next frame.
    std::vector<std::string> due;
    for (auto& l : loads_) l.remaining -= unscaledDt;
    for (auto it = loads_.begin(); it != loads_.end();)
      if (it->remaining <= 0) {
        due.push_back(it->placement);
        it = loads_.erase(it);
      } else {
        ++it;
      }
    for (const auto& p : due) FinishLoad(p);
  }
  // Once rewarded_ is set the countdown stops here, so one show pays once however long the overlay
  // stays open.
  if (!showing_ || rewarded_) return;
  // Clamped so that a long frame ends at zero: 0.2 s left and a 0.5 s frame give 0, not -0.3.
  remaining_ = std::max(0.0, remaining_ - unscaledDt);
  ShowCountdown();
  if (remaining_ > 0) return;
  rewarded_ = true;
  std::string p = placement_;
  Raise([p](const RewardVideoListener& l) {
    if (l.onVideoEnd) l.onVideoEnd(p);
    if (l.onReward) l.onReward(p);
  });
  // The video is over: no "playing" over a count of zero.
  if (overlay_ && titleText_) titleText_->SetText("广告视频已播完");
  if (overlay_ && countdownText_) countdownText_->gameObject()->SetActive(false);
  if (overlay_ && tipText_) tipText_->SetText("奖励已发放，可以关闭广告");
  if (autoClose_) Close();
}

void RewardVideoSdk::OpenOverlay() {
  auto tpl = Resources::LoadTemplate(kOverlay);
  if (!tpl) {
    Log::Error(std::string("rewarded video: the overlay template \"") + kOverlay +
               "\" is missing; the video plays unseen");
    return;
  }
  GameObject* go = Instantiate(*tpl);
  if (!go) return;
  DontDestroyOnLoad(go);
  overlay_ = Ref<GameObject>(go);
  if (auto* t = go->FindPath("Box/Countdown")) countdownText_ = t->GetComponent<Text>();
  if (auto* t = go->FindPath("Box/Tip")) tipText_ = t->GetComponent<Text>();
  if (auto* t = go->FindPath("Box/Screen/Title")) titleText_ = t->GetComponent<Text>();
  if (auto* b = go->FindPath("Box/Close"))
    if (auto* button = b->GetComponent<Button>()) button->onClick.Add(this, [this] { Close(); });
  if (auto* b = go->FindPath("Box/Screen"))
    if (auto* button = b->GetComponent<Button>())
      button->onClick.Add(this, [this] {
        std::string p = placement_;
        Raise([p](const RewardVideoListener& l) {
          if (l.onClick) l.onClick(p);
        });
      });
  ShowCountdown();
}

void RewardVideoSdk::CloseOverlay() {
  if (overlay_) Destroy(overlay_.get());
  overlay_ = {};
  // The text pointers point into the overlay being destroyed, so they are cleared together with
  // it.
  countdownText_ = nullptr;
  tipText_ = nullptr;
  titleText_ = nullptr;
}

void RewardVideoSdk::ShowCountdown() {
  if (!overlay_ || !countdownText_) return;
  // Rounds up, so 4.2 s left reads 5 and zero appears when the time is really over.
  countdownText_->SetText(std::to_string(static_cast<int>(std::ceil(remaining_))) + " 秒");
}

}  // namespace engine
