// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

/// A fixed number of threads taking jobs from a bounded queue: beyond the jobs the idle workers
/// take at once, at most `queueLimit` wait. One more is refused at once instead of waiting, so
/// a flood is answered "busy" rather than piling up.
class WorkerPool {
 public:
  WorkerPool(std::size_t threads, std::size_t queueLimit);
  /// Runs every queued job, then joins the threads.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  /// False (and `job` dropped) when `queueLimit` jobs wait already for a busy worker.
  bool TrySubmit(std::function<void()> job);
  std::size_t threads() const { return threads_.size(); }

  /// Workers for this machine: two a core (a job mostly waits on its store), 4 to 64.
  static std::size_t DefaultThreads();

 private:
  void Work();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::size_t queueLimit_;
  std::size_t busy_ = 0;  ///< workers running a job
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace server
