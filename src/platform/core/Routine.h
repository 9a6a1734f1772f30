// SPDX-License-Identifier: MIT
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

/// What a routine is waiting for.
struct RoutineWait {
  enum class Kind { None, Frame, Scaled, Realtime, Until, Child };
  Kind kind = Kind::None;
  double until = 0;  // Scaled: game time; Realtime: unscaled time
  std::function<bool()> condition;
  int child = 0;   // Child: id of the routine waited for
  long frame = 0;  // the frame in which the routine suspended
};

/// co_await WaitForSeconds{0.3f}: resumes once 0.3 s of scaled time has passed (never while the
/// time scale is 0).
struct WaitForSeconds {
  float seconds;
};
/// co_await WaitForSecondsRealtime{0.3f}: unscaled time, runs through pauses.
struct WaitForSecondsRealtime {
  float seconds;
};
/// co_await NextFrame{}: resumes in the next frame.
struct NextFrame {};
/// co_await WaitUntil{[]{ return ready; }}: checked once a frame.
struct WaitUntil {
  std::function<bool()> condition;
};

/// The return type of a routine: `Routine Blink() { ...; co_await WaitForSeconds{1}; ... }`.
/// A Routine does nothing until a component starts it; it runs at once up to its first wait.
/// `co_await OtherRoutine()` runs the other routine on the same host and waits for its end.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(Routine child);
    /// Set by the scheduler: the component hosting this routine, for nested starts.
    class Component* host = nullptr;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  /// Hands the coroutine over (to the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

/// Identifies a started routine; stopping a finished one does nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(int id) : id_(id) {}
  int id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  /// True while the routine has neither finished nor been stopped.
  bool running() const;

 private:
  int id_ = 0;
};

}  // namespace engine
