// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"
#include "platform/sdk/WorkerQueue.h"

namespace engine {

class Engine;
class GameObject;
class Text;

/// The events of rewarded videos. Every event is raised from the provider's worker thread.
struct RewardVideoListener {
  std::function<void(const std::string& placement)> onLoad;
  std::function<void(const std::string& placement, const std::string& code,
                     const std::string& message, const std::string& extraJson)>
      onLoadFail;
  std::function<void(const std::string& extraJson)> onVideoStart;
  std::function<void(const std::string& placement)> onVideoEnd;
  std::function<void(const std::string& code)> onPlayFail;
  std::function<void(const std::string& placement)> onClick;
  std::function<void(const std::string& placement)> onReward;
  std::function<void(const std::string& placement)> onClose;
};

/// Our own rewarded-video provider. It "loads" a video per registered placement, and showing
/// one puts a countdown overlay ("Sdk/RewardVideo") over the window that the player sits
/// through (the reward) or closes early (no reward). Loading and the countdown run in unscaled
/// frame time, so they go on while the game is paused and a headless run is repeatable. After
/// each show it loads again. Every event is raised on the provider's worker thread while the
/// main thread waits for it, so an event has been handled when the call that caused it returns.
///
/// Settings, read whenever a load or a show starts:
///   ad.sim.seconds      length of a video in seconds (default 5)
///   ad.sim.loadSeconds  time a load takes (default 0.5)
///   ad.sim.ready        0: loads never finish, so no video is ever ready (default 1)
///   ad.sim.loadError    a code other than 0 (e.g. 4001) makes every load fail with it
///   ad.sim.playError    a code other than 0 makes every show fail with it, then close
///   ad.sim.autoClose    1: the video closes itself once its reward is paid
class RewardVideoSdk : public Subsystem {
 public:
  explicit RewardVideoSdk(Engine& engine);
  ~RewardVideoSdk() override;

  void SetDebugLog(bool on) { debugLog_ = on; }
  /// Checks the account: the application id is 14 letters and digits, the key 32 lower-case
  /// hexadecimal digits. The answer comes from the worker thread.
  void Init(const std::string& appId, const std::string& appKey, std::function<void()> onSuccess,
            std::function<void(const std::string&)> onFailure);
  void SetListener(std::shared_ptr<const RewardVideoListener> listener);
  /// Keeps a video loaded for each placement from now on.
  void AddAutoLoad(const std::vector<std::string>& placements);
  bool IsReady(const std::string& placement);
  /// Shows the loaded video of `placement` (nothing happens when none is ready).
  void Show(const std::string& placement);

  bool Showing() const { return showing_; }
  /// Seconds of the video still to watch.
  double Remaining() const { return remaining_; }
  /// The player's close button.
  void Close();

  void AfterUpdate(float dt, float unscaledDt) override;

 private:
  struct Config {
    double seconds = 5;
    double loadSeconds = 0.5;
    bool ready = true;
    int loadError = 0;
    int playError = 0;
    bool autoClose = false;
  };
  Config ReadConfig() const;
  void ScheduleLoad(const std::string& placement, double delay);
  void FinishLoad(const std::string& placement);
  void Raise(const std::function<void(const RewardVideoListener&)>& fn);
  void OpenOverlay();
  void CloseOverlay();
  void ShowCountdown();

  Engine& engine_;
  bool debugLog_ = false;
  std::mutex mutex_;
  std::shared_ptr<const RewardVideoListener> listener_;
  std::map<std::string, bool> ready_;  // guarded by mutex_
  struct PendingLoad {
    std::string placement;
    double remaining;
  };
  std::vector<PendingLoad> loads_;
  bool showing_ = false;
  bool rewarded_ = false;
  bool autoClose_ = false;
  double remaining_ = 0;
  std::string placement_;
  Ref<GameObject> overlay_;
  Text* countdownText_ = nullptr;
  Text* tipText_ = nullptr;
  Text* titleText_ = nullptr;
  WorkerQueue worker_;
};

}  // namespace engine
