// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace game {

/// Drives the rewarded-video provider and turns its events into one answer per request, raised
/// through ActionCallBack::ActionAdCallBack(isReward, errorCode).
///
/// Callers, in this order: play "CommonClickBg"; add their handler to ActionAdCallBack; send
/// NetworkMgr::OnAdStatistics(type); call ShowRewardVideo(). In the handler: on true queue the
/// reward with engine::MainThread::Post and apply it there; on false push a UITipsPanel with
/// UserMgr::ErrorCodeToString(errorCode) and log "激励广告奖励失败，错误码：<code> <panel>";
/// in both cases remove the handler.
///
/// The provider's events come from its worker thread. An answer at once (ads removed, no video
/// ready) is raised before ShowRewardVideo returns; the answer of a shown video is handed to
/// the main thread and raised there at the next frame, so no listener runs off the main thread.
class AdManager : public engine::Component {
 public:
  static AdManager* Inst;

  /// The ad account's ids, read from the settings "ad.appId", "ad.appKey", "ad.placementId".
  std::string appId;
  std::string appKey;
  std::string mPlacementId_rewardvideo_all;

  /// The current video has earned its reward.
  bool IsCallBackOk() const { return state_->isCallBackOk; }
  /// The provider's last load error code; 0 after a successful load.
  int errorCode() const { return state_->errorCode; }

  void ShowRewardVideo();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Shared with the provider's event handlers, which may outlive this component by a moment.
  struct State {
    std::atomic<bool> isCallBackOk{false};
    std::atomic<int> errorCode{0};
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace game
