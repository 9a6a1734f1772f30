// SPDX-License-Identifier: MIT
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace dusk::test {

/// Runs a bound httplib server's accept loop on a thread of its own and stops it when
/// destroyed. httplib's stop() does nothing until the loop has begun (the server would then
/// listen for ever), so the constructor returns only once the loop runs or has ended.
class ListenThread {
 public:
  explicit ListenThread(httplib::Server& http) : http_(http) {
    thread_ = std::thread([this] {
      http_.listen_after_bind();
      ended_ = true;
    });
    while (!http_.is_running() && !ended_)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ListenThread() {
    if (!ended_) http_.stop();
    thread_.join();
  }
  ListenThread(const ListenThread&) = delete;
  ListenThread& operator=(const ListenThread&) = delete;

 private:
  httplib::Server& http_;
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

}  // namespace dusk::test
