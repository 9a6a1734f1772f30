// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/json/Json.h"
#include "platform/net/Http.h"

namespace game {

/// The game server client. Every request is a signed JSON POST that blocks its caller for at
/// most `kTimeoutSeconds`; the callback has run before HttpPost returns (inside `Together`: when
/// it returns). The four reports are fire-and-forget: a failure is dropped, a refusal is logged
/// (or shown, for ad statistics). Without a usable server address (`HttpClass::HasBase`) no
/// request goes out at all.
class NetworkMgr {
 public:
  using Callback = std::function<void(bool isOk, const std::string& text)>;
  static constexpr double kTimeoutSeconds = 3.0;
  static inline const std::string kNoNetwork = "网络连接异常";
  /// The failure text's reason when no server address is in use.
  static inline const std::string kNoServer = "服务器地址不可用";
  /// The most characters of a server's message that are shown or logged.
  static constexpr std::size_t kMaxShownMessage = 100;

  NetworkMgr();
  ~NetworkMgr();

  /// Requests made inside `send` go out together when it returns, and the frame waits for all
  /// of them at once: each keeps its own time-out, so the wait is at most one time-out in all.
  /// Their callbacks run then, in the order the requests were made.
  void Together(const std::function<void()>& send);
  /// Runs `send` at the start of the next frame, after this one has been drawn; everything
  /// queued for that frame goes out `Together`. Start-up sends the device report and the
  /// launch notice this way: the launch panel is on the screen before the game waits for the
  /// server, and it waits one time-out at most for both.
  void AfterThisFrame(std::function<void()> send);

  /// Sends `obj` (an empty body when it is null) to `url`; `callback(isOk, text)` runs exactly
  /// once: true with the reply body on status 200, false with a message otherwise.
  template <class T>
  void HttpPost(const std::string& url, const T* obj, const std::string& method,
                const Callback& callback) {
    std::string body;
    if (obj) {
      if constexpr (requires { obj->ToJson(); })
        body = obj->ToJson().dump();
      else
        body = engine::ToJsonText(*obj);
    }
    Send(url, body, method, callback);
  }

  void OnAdStatistics(int type);
  void OnRoleAndHeroNum();
  void OnGameClear(int model, int map, int pnum, int bullet, int food, int money, int killzom,
                   int day, int modelnum);
  /// Sends the device report, only once the player has accepted the privacy policy.
  void OnUserDeviceInfo();

  /// One time stamp and its signature, as every request carries them.
  struct Stamp {
    long long time = 0;
    std::string sign;
  };
  static Stamp NewStamp();
  /// The "id:level,..." text of the saved heroes and the "id:count,..." text of the roles held
  /// outside the squad, in table order.
  static std::string HeroText();
  static std::string RoleText();
  /// A server's message as the player sees it: valid UTF-8 without control characters, at most
  /// `kMaxShownMessage` characters (a longer one ends in "…"). The server is not trusted to
  /// send a text that fits a message box.
  static std::string ShownMessage(const std::string& msg);

 private:
  void Send(const std::string& url, const std::string& body, const std::string& method,
            const Callback& callback);
  /// Whether a request may go out at all; when not, `callback` has had its answer.
  static bool MaySend(const std::string& url, const std::string& method, const Callback& callback);
  static void Answer(const engine::HttpResponse& r, const Callback& callback);
  void SendDeferred();

  struct Pending {
    engine::HttpRequest request;
    Callback callback;
  };
  bool together_ = false;
  std::vector<Pending> pending_;
  std::vector<std::function<void()>> deferred_;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
  /// Reads a report's reply: on code 1 logs `okLine`; otherwise `onRefused(msg)`.
  static void HandleReport(bool isOk, const std::string& text, const std::string& okLine,
                           const std::function<void(const std::string&)>& onRefused);
};

}  // namespace game
