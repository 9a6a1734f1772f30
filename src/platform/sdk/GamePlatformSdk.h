// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"
#include "platform/sdk/WorkerQueue.h"

namespace engine {

class Engine;
class GameObject;

/// The platform account of a logged-in player.
struct PlatformUser {
  std::string objectId;
  std::string nickname;
  std::string avatar;
};

/// A failed platform call: the platform's own code and message.
struct PlatformError {
  int code = 0;
  std::string message;
};

/// Our own game platform: an account service (log in, current user, profile, log out, a
/// community feed view) and the play-time (real-name) check. Work runs on the platform's
/// worker thread while the caller waits; every answer is handed to the main thread and runs
/// there at the next frame.
/// The account is remembered in "platform-account.json" in the data directory.
///
/// Settings, read when a call starts:
///   platform.sim.loginCode      0 logs in; another code fails the login with it
///   platform.sim.nickname       the account's nickname (default "幸存者")
///   platform.sim.playTimeCode   the play-time check's answer: 500 may play (default),
///                               9002 closed the real-name step, other codes keep waiting
///   platform.sim.playTimeError  a text: the check reports this error instead
class GamePlatformSdk : public Subsystem {
 public:
  explicit GamePlatformSdk(Engine& engine);
  ~GamePlatformSdk() override;

  // Account service.
  /// Client id (18 letters and digits), client token (40) and the platform's server address.
  bool Init(const std::string& clientId, const std::string& clientToken,
            const std::string& serverUrl);
  bool initialised() const { return initialised_; }
  void GetCurrentUser(std::function<void(std::optional<PlatformUser>)> done);
  void Login(std::function<void(std::optional<PlatformUser>, std::optional<PlatformError>)> done);
  /// The logged-in player's profile as JSON text ("{}" when nobody is logged in).
  void FetchProfile(std::function<void(std::string)> done);
  void Logout(std::function<void()> done);
  void OpenFeedView(bool landscape);
  void CloseFeedView(const std::string& title, const std::string& message);
  bool feedOpen() const { return static_cast<bool>(feed_); }

  // Play-time check.
  void InitPlayTimeCheck(const std::string& clientId, bool a, bool b, bool c,
                         std::function<void(int)> onResult,
                         std::function<void(const std::string&)> onError);
  void StartPlayTimeCheck(bool flag, const std::string& userId, const std::string& text);
  /// The game tells the check that the player enters the game.
  void EnterGame();
  bool enteredGame() const { return enteredGame_; }

  /// Waits for the worker's pending work (tests); false on time-out.
  bool WaitIdle(double timeoutSeconds = 5) { return worker_.WaitIdle(0.05, timeoutSeconds); }

 private:
  std::optional<PlatformUser> LoadAccount() const;
  void SaveAccount(const std::optional<PlatformUser>& user) const;
  /// Runs `work` on the worker and hands its answer to the main thread.
  void Later(std::function<std::function<void()>()> work);

  Engine& engine_;
  bool initialised_ = false;
  bool enteredGame_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::function<void(int)> onResult_;
  std::function<void(const std::string&)> onError_;
  Ref<GameObject> feed_;
  WorkerQueue worker_;
};

}  // namespace engine
