// SPDX-License-Identifier: MIT
#include "platform/sdk/GamePlatformSdk.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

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

// Simulates a game platform's account service and play-time check from settings and one JSON file.
// The account calls work out their result on the calling thread, then pass it to Later, which goes
// through the worker and posts the callback to the main thread. Init must have accepted the ids
// before a login can succeed or a stored account is reported. The feed view is separate: an object
// made from a template, at most one at a time.
constexpr const char* kFeed = "Sdk/PlatformFeed";
constexpr const char* kAccountFile = "platform-account.json";

bool IsPlatformId(const std::string& s, std::size_t n) {
  if (s.size() != n) return false;
  // The cast matters because isalnum is undefined for negative values, which a plain char can hold
  // for non-ASCII bytes.
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

GamePlatformSdk::GamePlatformSdk(Engine& engine) : engine_(engine) {}

// The flag drops before the worker stops, so answers already posted but not yet run find it false
// and skip their callbacks.
GamePlatformSdk::~GamePlatformSdk() {
  *alive_ = false;
  worker_.Stop();
}

bool GamePlatformSdk::Init(const std::string& clientId, const std::string& clientToken,
                           const std::string& serverUrl) {
  // A later call with bad values switches the platform off again, as the flag is overwritten each
  // time.
  initialised_ = IsPlatformId(clientId, 18) && IsPlatformId(clientToken, 40) && !serverUrl.empty();
  if (!initialised_)
    Log::Error(
        "game platform: the client id must be 18 letters and digits, the token 40, and the "
        "server address set");
  return initialised_;
}

// Work has two stages: the outer function runs on the worker and returns the inner one, which
// calls the game back on the main thread.
void GamePlatformSdk::Later(std::function<std::function<void()>()> work) {
  // The work runs on the worker while the caller waits; its answer comes at the next frame.
  std::function<void()> answer;
  // Capturing the local by reference holds because this call returns only after the work has run.
  worker_.RunAndWait([&] { answer = work(); });
  std::weak_ptr<bool> alive = alive_;
  MainThread::Post([answer = std::move(answer), alive] {
    auto token = alive.lock();
    // The token is gone once this object is destroyed and false while it is being destroyed. An
    // empty answer is skipped, which lets Logout take an empty callback.
    if (token && *token && answer) answer();
  });
}

std::optional<PlatformUser> GamePlatformSdk::LoadAccount() const {
  auto text = Resources::ReadFile(engine_.DataDir() / kAccountFile);
  if (!text) return std::nullopt;
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
  // catches.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("objectId") || !j["objectId"].is_string()) {
    Log::Warning(std::string("game platform: ") + kAccountFile + " is unreadable; logged out");
    return std::nullopt;
  }
  PlatformUser u;
  u.objectId = j["objectId"].get<std::string>();
  u.nickname = j.value("nickname", "");
  u.avatar = j.value("avatar", "");
  return u;
}

void GamePlatformSdk::SaveAccount(const std::optional<PlatformUser>& user) const {
  auto file = engine_.DataDir() / kAccountFile;
  std::error_code ec;
  // No user means logged out, which is stored as the absence of the file. The error code version
  // of remove reports failure without throwing.
  if (!user) {
    std::filesystem::remove(file, ec);
    return;
  }
  nlohmann::json j{
      {"objectId", user->objectId}, {"nickname", user->nickname}, {"avatar", user->avatar}};
  std::ofstream(file, std::ios::trunc) << j.dump() << "\n";
}

void GamePlatformSdk::GetCurrentUser(std::function<void(std::optional<PlatformUser>)> done) {
  // Before a successful Init the player counts as logged out, even when an account file exists.
  auto user = initialised_ ? LoadAccount() : std::nullopt;
  Later([user, done = std::move(done)]() -> std::function<void()> {
    return [user, done] { done(user); };
  });
}

void GamePlatformSdk::Login(
    std::function<void(std::optional<PlatformUser>, std::optional<PlatformError>)> done) {
  int code = engine_.settings().GetInt("platform.sim.loginCode", 0);
  std::string nickname = engine_.settings().Get("platform.sim.nickname", "幸存者");
  // A missing Init overrides the configured code, so the login fails with 1 whatever the settings
  // say.
  if (!initialised_) code = 1;
  std::optional<PlatformUser> user;
  if (code == 0) {
    // A stored account is used again, so its id stays the same from login to login; the nickname
    // setting matters only for a new one.
    user = LoadAccount();
    if (!user) {
      std::random_device rd;
      static const char* kHex = "0123456789abcdef";
      PlatformUser u;
      // The id is 24 random hex digits, one drawn per round.
      for (int i = 0; i < 24; ++i) u.objectId += kHex[rd() % 16];
      u.nickname = nickname;
      u.avatar = "UITexture/Common/icon_avatar";
      user = u;
    }
    // Saved before the answer is queued, so a callback that asks for the current user finds the
    // account.
    SaveAccount(user);
  }
  Later([user, code, done = std::move(done)]() -> std::function<void()> {
    if (code != 0)
      return [code, done] {
        done(std::nullopt,
             PlatformError{code, code == 1 ? "the platform is not initialised" : "用户取消登录"});
      };
    return [user, done] { done(user, std::nullopt); };
  });
}

void GamePlatformSdk::FetchProfile(std::function<void(std::string)> done) {
  auto user = initialised_ ? LoadAccount() : std::nullopt;
  // Stays an empty object when logged out, so the callback gets valid JSON either way.
  std::string json = "{}";
  if (user)
    json =
        nlohmann::json{
            {"objectId", user->objectId}, {"nickname", user->nickname}, {"avatar", user->avatar}}
            .dump();
  Later([json, done = std::move(done)]() -> std::function<void()> {
    return [json, done] { done(json); };
  });
}

void GamePlatformSdk::Logout(std::function<void()> done) {
  SaveAccount(std::nullopt);
  // The callback itself is the answer; the account file has been dealt with by the time it runs.
  Later([done = std::move(done)]() -> std::function<void()> { return done; });
}

void GamePlatformSdk::OpenFeedView(bool landscape) {
  if (feed_) return;
  auto tpl = Resources::LoadTemplate(kFeed);
  if (!tpl) {
    Log::Error(std::string("game platform: the feed view \"") + kFeed + "\" is missing");
    return;
  }
  GameObject* go = Instantiate(*tpl);
  DontDestroyOnLoad(go);
  feed_ = Ref<GameObject>(go);
  // The label and the close button are both optional: a template without them still opens.
  if (auto* t = go->FindPath("Box/Orientation"))
    if (auto* text = t->GetComponent<Text>()) text->SetText(landscape ? "横屏" : "竖屏");
  if (auto* b = go->FindPath("Box/Close"))
    if (auto* button = b->GetComponent<Button>())
      button->onClick.Add(this, [this] {
        if (feed_) Destroy(feed_.get());
        // Emptying the reference lets OpenFeedView build a new view next time.
        feed_ = {};
      });
}

void GamePlatformSdk::CloseFeedView(const std::string& title, const std::string& message) {
  if (!feed_) return;
  Destroy(feed_.get());
  feed_ = {};
  Log::Info("[platform] " + title + ": " + message);
}

void GamePlatformSdk::InitPlayTimeCheck(const std::string& clientId, bool, bool, bool,
                                        std::function<void(int)> onResult,
                                        std::function<void(const std::string&)> onError) {
  // A malformed id only gives a warning; the callbacks are stored and the check can still start.
  if (!IsPlatformId(clientId, 18))
    Log::Warning("play-time check: the client id must be 18 letters and digits");
  onResult_ = std::move(onResult);
  onError_ = std::move(onError);
}

void GamePlatformSdk::StartPlayTimeCheck(bool, const std::string& userId, const std::string&) {
  int code = engine_.settings().GetInt("platform.sim.playTimeCode", 500);
  std::string error = engine_.settings().Get("platform.sim.playTimeError", "");
  if (userId.empty()) error = "no player to check";
  // Copies are taken now, so a later InitPlayTimeCheck does not redirect an answer already on its
  // way.
  auto onResult = onResult_;
  auto onError = onError_;
  Later([code, error, onResult, onError]() -> std::function<void()> {
    // An error wins over the code, so exactly one of the two callbacks is chosen. A missing player
    // replaces the configured error text.
    if (!error.empty())
      return [error, onError] {
        if (onError) onError(error);
      };
    return [code, onResult] {
      if (onResult) onResult(code);
    };
  });
}

void GamePlatformSdk::EnterGame() { enteredGame_ = true; }

}  // namespace engine
