// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "data/records/Agreement.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

/// The first scene's behaviour: the user agreement and privacy policy dialogs (either "No"
/// quits), the consent kept under "Agreement", the permission requests and the play-time
/// check, which loads the log-in scene when it lets the player in.
class UIPermissionPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> YongHuGo;  // YongHu "user": the user agreement
  engine::Button* YongHuBtnNo = nullptr;
  engine::Button* YongHuBtnYes = nullptr;
  engine::Ref<engine::GameObject> YingSiGo;  // YingSi "privacy": the privacy policy
  engine::Button* YingSiBtnNo = nullptr;
  engine::Button* YingSiBtnYes = nullptr;
  Agreement agreement;
  std::vector<std::string> list = {
      "android.permission.ACCESS_FINE_LOCATION", "android.permission.WRITE_EXTERNAL_STORAGE",
      "android.permission.READ_PHONE_STATE", "android.permission.READ_PRIVILEGED_PHONE_STATE"};

  /// Codes of the play-time check.
  static constexpr int kMayPlay = 500;
  static constexpr int kClosedRealName = 9002;

  void Awake() override;
  void Start() override;

  void CheckHasAgreement();
  void GetAuthorize();
  void InitPlayTimeCheck();

 private:
  void OnYongHuYes();
  void OnYingSiYes();
  void SaveAgreement();
};

}  // namespace game
