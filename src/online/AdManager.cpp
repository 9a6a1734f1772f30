// SPDX-License-Identifier: MIT
#include "online/AdManager.h"

#include <charconv>

#include "data/UserMgr.h"
#include "frame/ActionCallBack.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/sdk/RewardVideoSdk.h"

namespace game {

// Turns rewarded-video SDK events into the game's ActionAdCallBack answer. Awake reads the ids
// that Start needs to initialise the SDK, set the listener and ask for automatic loading.
// ShowRewardVideo answers at once when ads are removed or no video is ready; for a shown video the
// answer comes from onClose. The handlers meet in the shared atomic State: load events set the
// error code, onReward raises the flag and onClose consumes it.
AdManager* AdManager::Inst = nullptr;

namespace {

engine::StaticReset resetAdManager{[] { AdManager::Inst = nullptr; }};

// A code text that is not a whole number counts as -1.
int AdErrorCodeOf(const std::string& text) {
  int out = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Both tests are needed: from_chars stops at the first non-digit without an error, so "12ab"
  // reads 12 but leaves p short of the end and gives -1. An empty text fails through ec.
  return ec == std::errc() && p == text.data() + text.size() ? out : -1;
}

}  // namespace

void AdManager::Awake() {
  Inst = this;
  const auto& s = engine::Engine::Instance().settings();
  appId = s.Get("ad.appId", "");
  appKey = s.Get("ad.appKey", "");
  mPlacementId_rewardvideo_all = s.Get("ad.placementId", "");
}

void AdManager::Start() {
  auto& sdk = engine::Engine::Instance().Service<engine::RewardVideoSdk>();
  sdk.SetDebugLog(true);
  sdk.Init(
      appId, appKey, [] { engine::Log::Info("请求成功"); },
      [](const std::string& message) { engine::Log::Info("请求失败" + message); });

  auto l = std::make_shared<engine::RewardVideoListener>();
  // The handlers hold the state weakly, so an event that arrives after the component has gone
  // finds nothing to lock and at most writes a log line.
  std::weak_ptr<State> weak = state_;
  l->onLoad = [weak](const std::string&) {
    engine::Log::Info("广告加载成功");
    if (auto s = weak.lock()) s->errorCode = 0;
  };
  l->onLoadFail = [weak](const std::string& placement, const std::string& code,
                         const std::string& message, const std::string& extra) {
    engine::Log::Info("广告加载失败:" + placement + " , " + code + " ," + message + " , " + extra);
    if (auto s = weak.lock()) s->errorCode = AdErrorCodeOf(code);
  };
  l->onVideoStart = [](const std::string& extra) { engine::Log::Info("广告开始播放： " + extra); };
  l->onVideoEnd = [](const std::string& placement) {
    engine::Log::Info("广告播放结束 " + placement);
  };
  l->onPlayFail = [](const std::string& code) { engine::Log::Info("广告视频播放失败 " + code); };
  l->onClick = [](const std::string& placement) { engine::Log::Info("广告点击 " + placement); };
  l->onReward = [weak](const std::string& placement) {
    if (auto s = weak.lock()) s->isCallBackOk = true;
    engine::Log::Info("广告激励回调 " + placement);
  };
  l->onClose = [weak](const std::string& placement) {
    engine::Log::Info("广告被关闭 " + placement);
    auto s = weak.lock();
    if (!s) return;
    // Reading and clearing in one step lets a reward count for one close only. Both values are
    // copied before posting, so the raised answer no longer depends on State.
    bool reward = s->isCallBackOk.exchange(false);
    int code = s->errorCode;
    engine::MainThread::Post([reward, code] { ActionCallBack::ActionAdCallBack(reward, code); });
  };
  sdk.SetListener(l);
  sdk.AddAutoLoad({mPlacementId_rewardvideo_all});
}

void AdManager::ShowRewardVideo() {
  engine::Log::Info("播放激励广告");
  if (UserMgr::HasAd == 1) {
    engine::Log::Info("去广告成功");
    ActionCallBack::ActionAdCallBack(true, 0);
    return;
  }
  auto& sdk = engine::Engine::Instance().Service<engine::RewardVideoSdk>();
  bool ready = sdk.IsReady(mPlacementId_rewardvideo_all);
  engine::Log::Info(std::string("广告缓存：") + (ready ? "True" : "False"));
  // A refusal carries the last load result, so the code can be 0 even though isReward is false,
  // for example before any load has failed.
  if (ready)
    sdk.Show(mPlacementId_rewardvideo_all);
  else
    ActionCallBack::ActionAdCallBack(false, state_->errorCode);
}

void AdManager::OnDestroy() {
  // The service may be gone by now, hence FindService and the null check.
  if (auto* sdk = engine::Engine::Instance().FindService<engine::RewardVideoSdk>())
    sdk->SetListener(nullptr);
  // Only the current instance clears Inst; one that has since taken over keeps its pointer.
  if (Inst == this) Inst = nullptr;
}

}  // namespace game
