// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class BasePanel;

/// Connects the game to the platform account: initialises the platform, logs the player in
/// when nobody is, and offers buttons to check the login, read the profile, log out and open
/// or close the community feed. Nothing else in the game reads its results. Account details
/// stay out of the log (only a masked id is written).
///
/// The strip starts on a canvas of its own and moves into the "PlatformStrip" slot of the
/// first pushed panel that has one (the launch panel): there it is drawn and touched above the
/// panel's screen but below the panel's pop-ups and every later panel, and goes with it.
class GameLogin : public engine::Component {
 public:
  engine::Ref<engine::GameObject> BtnLogin;
  engine::Ref<engine::GameObject> BtnOut;
  engine::Ref<engine::GameObject> BtnGetInfo;
  engine::Ref<engine::GameObject> BtnChecklogin;
  engine::Ref<engine::GameObject> BtnOpenDongTai;
  engine::Ref<engine::GameObject> BtnCloseDongTai;
  /// The strip's own button that shows or hides the six.
  engine::Ref<engine::GameObject> StripToggle;
  engine::Ref<engine::GameObject> StripButtons;

  void ClickLoginAsync();
  void GetLoginInfo();
  void GetUserinfoAsync();
  void OutLogin();
  void OpenDongTaiView();
  void CloseDongTaiView();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  /// The panel's slot for the strip; nothing when the panel has none.
  static engine::GameObject* StripSlotOf(BasePanel* panel);
  static inline const char* const StripSlotName = "PlatformStrip";

  void JoinPanel(BasePanel* panel);
  engine::Ref<engine::GameObject> strip_;  // the object that moves: Toggle's parent
};

}  // namespace game
