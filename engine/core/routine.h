#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Routine;

// A weak reference to a running routine; stopping a finished routine does nothing.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Routine };
  Kind kind = Kind::None;
  double seconds = 0.0;
  std::function<bool()> predicate;  // Until: resume once it returns true
  uint64_t routine = 0;             // Routine: resume once that routine has finished
};

// The coroutine type of routines: `Routine Blink() { co_await WaitForSeconds(1); ... }`.
// The body runs synchronously from StartCoroutine to its first wait; the engine resumes it.
class Routine {
 public:
  struct promise_type;
  using Coroutine = std::coroutine_handle<promise_type>;

  struct NestedAwaiter;

  struct promise_type {
    RoutineWait wait;
    Coroutine pendingChildFrame;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Coroutine::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    template <class Awaitable>
    Awaitable&& await_transform(Awaitable&& a) {
      return std::forward<Awaitable>(a);
    }
    NestedAwaiter await_transform(Routine&& child);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (frame_) frame_.destroy();
      frame_ = std::exchange(other.frame_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (frame_) frame_.destroy();
  }

  // Hands the coroutine frame to its new owner (the engine's scheduler).
  Coroutine Release() { return std::exchange(frame_, {}); }
  bool Valid() const { return static_cast<bool>(frame_); }

  struct NestedAwaiter {
    Coroutine child;
    bool await_ready() const noexcept { return !child; }
    void await_suspend(Coroutine self) noexcept {
      self.promise().wait = RoutineWait{RoutineWait::Kind::Routine};
      self.promise().pendingChildFrame = child;
    }
    void await_resume() const noexcept {}
  };

 private:
  explicit Routine(Coroutine frame) : frame_(frame) {}
  Coroutine frame_;
};

inline Routine::NestedAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return NestedAwaiter{child.Release()};
}

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Coroutine self) { self.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Wait kinds: `co_await NextFrame();` and so on.
inline detail::WaitAwaiter NextFrame() {
  return {RoutineWait{RoutineWait::Kind::NextFrame}};
}
// Scaled game time: stops while the time scale is 0.
inline detail::WaitAwaiter WaitForSeconds(double s) {
  return {RoutineWait{RoutineWait::Kind::Seconds, s}};
}
// Unscaled time: runs on while the game is paused.
inline detail::WaitAwaiter WaitForSecondsRealtime(double s) {
  return {RoutineWait{RoutineWait::Kind::RealSeconds, s}};
}
inline detail::WaitAwaiter WaitForEndOfFrame() {
  return {RoutineWait{RoutineWait::Kind::EndOfFrame}};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {RoutineWait{RoutineWait::Kind::Until, 0.0, std::move(predicate)}};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
  return {RoutineWait{RoutineWait::Kind::Until, 0.0, [p = std::move(predicate)] { return !p(); }}};
}
// Waits for a routine started earlier with StartCoroutine.
inline detail::WaitAwaiter WaitFor(RoutineHandle routine) {
  return {RoutineWait{RoutineWait::Kind::Routine, 0.0, {}, routine.id}};
}

}  // namespace engine
