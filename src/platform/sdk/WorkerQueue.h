// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// One worker thread that runs posted work in order of due time (then of posting). Stopping
/// drops what has not run yet and joins the thread; the destructor stops.
class WorkerQueue {
 public:
  WorkerQueue();
  ~WorkerQueue();
  WorkerQueue(const WorkerQueue&) = delete;
  WorkerQueue& operator=(const WorkerQueue&) = delete;

  void Post(std::function<void()> fn, double delaySeconds = 0);
  /// Runs `fn` on the worker and waits until it has run (false when the queue is stopped).
  /// The caller must not hold a lock that `fn` takes.
  bool RunAndWait(std::function<void()> fn);
  void Stop();
  /// Waits until nothing due within `horizonSeconds` is left (tests); false on time-out.
  bool WaitIdle(double horizonSeconds, double timeoutSeconds);

 private:
  using Clock = std::chrono::steady_clock;
  struct Task {
    Clock::time_point due;
    long order;
    std::function<void()> fn;
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<Task> tasks_;
  long nextOrder_ = 0;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine
