// SPDX-License-Identifier: MIT
#include "platform/sdk/WorkerQueue.h"

#include <algorithm>
#include <future>
#include <memory>

namespace engine {

// Runs posted functions one at a time on a single thread, taking the earliest due time first and
// posting order on a tie. Callers and the thread share the task list and flags under one mutex:
// wake_ tells the thread that the list or the stop flag changed, idle_ tells waiters to look
// again. The thread is the last member declared, so what Run uses exists before it starts.
WorkerQueue::WorkerQueue() : thread_([this] { Run(); }) {}

WorkerQueue::~WorkerQueue() { Stop(); }

void WorkerQueue::Post(std::function<void()> fn, double delaySeconds) {
  auto delay = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(std::max(0.0, delaySeconds)));
  {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    tasks_.push_back({Clock::now() + delay, nextOrder_++, std::move(fn)});
  }
  wake_.notify_all();
}

bool WorkerQueue::RunAndWait(std::function<void()> fn) {
  // Called from the worker itself, waiting would block the only thread that can run the task, so
  // it runs inline.
  if (std::this_thread::get_id() == thread_.get_id()) {
    fn();
    return true;
  }
  auto done = std::make_shared<std::promise<void>>();
  auto finished = done->get_future();
  {
    std::lock_guard lock(mutex_);
    if (stop_) return false;
    tasks_.push_back({Clock::now(), nextOrder_++, [fn = std::move(fn), done] {
                        fn();
                        done->set_value();
                      }});
  }
  wake_.notify_all();
  finished.wait();
  return true;
}

void WorkerQueue::Stop() {
  {
    std::lock_guard lock(mutex_);
    // Both tests are needed: after a Stop made on the worker the thread is still joinable, and a
    // later call from another thread must go on to join it.
    if (stop_ && !thread_.joinable()) return;
    stop_ = true;
    tasks_.clear();
  }
  wake_.notify_all();
  idle_.notify_all();
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool WorkerQueue::WaitIdle(double horizonSeconds, double timeoutSeconds) {
  auto horizon =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(horizonSeconds));
  auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(timeoutSeconds));
  std::unique_lock lock(mutex_);
  // With a horizon of 1 s, a task due in 0.5 s keeps the wait going, while one due in 5 s does
  // not.
  return idle_.wait_until(lock, deadline, [&] {
    if (stop_) return true;
    if (running_) return false;
    auto limit = Clock::now() + horizon;
    return std::none_of(tasks_.begin(), tasks_.end(),
                        [&](const Task& t) { return t.due <= limit; });
  });
}

void WorkerQueue::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (tasks_.empty()) {
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next->due > Clock::now()) {
      idle_.notify_all();
      wake_.wait_until(lock, next->due);
      continue;
    }
    // Moved out first because the erase invalidates next.
    auto fn = std::move(next->fn);
    tasks_.erase(next);
    running_ = true;
    // Unlocked while fn runs, so that fn can itself call Post.
    lock.unlock();
    fn();
    lock.lock();
    running_ = false;
  }
  idle_.notify_all();
}

}  // namespace engine
