// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "server/ServerExchange.h"

namespace server {

/// One line per answered request (UTC time, method, path, status, envelope code, refusal,
/// duration, the device id masked; never the key or a body), and the server's own lines. Lines
/// are handed to `write` in batches from a thread of its own, at least every 100 ms, so a
/// slow log never holds up a request.
class AccessLog {
 public:
  explicit AccessLog(std::function<void(const std::string& lines)> write);
  /// Writes what is left.
  ~AccessLog();
  AccessLog(const AccessLog&) = delete;
  AccessLog& operator=(const AccessLog&) = delete;

  void Request(const std::string& method, const std::string& path, const GameAnswer& answer,
               double seconds);
  void Line(const std::string& text);

  /// "abcd…" for a device id: enough to tell a player's complaint apart, not to follow a player.
  static std::string MaskDevice(const std::string& id);

 private:
  std::function<void(const std::string&)> write_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string pending_;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace server
