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
  enum class Kind : uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Routine };
  Kind kind = Kind::None;
  double seconds = 0.0;
  std::function<bool()> predicate;  // Until: resume once it returns true
  uint64_t routine = 0;             // Routine: resume once that routine has finished
};

// What a routine asks for as it suspends, read by the scheduler right after. It is kept small
// because every coroutine frame holds one: a predicate stays in its awaiter, which lives in the
// frame until the routine resumes, and the scheduler takes it from there.
struct WaitRequest {
  RoutineWait::Kind kind = RoutineWait::Kind::None;
  union {
    double seconds = 0.0;              // Seconds, RealSeconds
    uint64_t routine;                  // Routine
    std::function<bool()>* predicate;  // Until; not owning: in the awaiter
  };
};

// The coroutine type of routines: `Routine Blink() { co_await WaitForSeconds(1); ... }`.
// The body runs synchronously from StartCoroutine to its first wait; the engine resumes it.
class Routine {
 public:
  struct promise_type;
  using Coroutine = std::coroutine_handle<promise_type>;

  struct NestedAwaiter;

  struct promise_type {
    WaitRequest wait;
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
      self.promise().wait.kind = RoutineWait::Kind::Routine;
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
// The awaiters of waits. Each is a temporary in the coroutine frame while the routine waits, so
// each holds only what its wait needs.
template <RoutineWait::Kind K>
struct PlainAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Coroutine self) const noexcept { self.promise().wait.kind = K; }
  void await_resume() const noexcept {}
};
template <RoutineWait::Kind K>
struct SecondsAwaiter {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Coroutine self) const noexcept {
    WaitRequest& w = self.promise().wait;
    w.kind = K;
    w.seconds = seconds;
  }
  void await_resume() const noexcept {}
};
struct RoutineAwaiter {
  uint64_t routine;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Coroutine self) const noexcept {
    WaitRequest& w = self.promise().wait;
    w.kind = RoutineWait::Kind::Routine;
    w.routine = routine;
  }
  void await_resume() const noexcept {}
};
struct PredicateAwaiter {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Coroutine self) noexcept {
    WaitRequest& w = self.promise().wait;
    w.kind = RoutineWait::Kind::Until;
    w.predicate = &predicate;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Wait kinds: `co_await NextFrame();` and so on.
inline detail::PlainAwaiter<RoutineWait::Kind::NextFrame> NextFrame() {
  return {};
}
// Scaled game time: stops while the time scale is 0.
inline detail::SecondsAwaiter<RoutineWait::Kind::Seconds> WaitForSeconds(double s) {
  return {s};
}
// Unscaled time: runs on while the game is paused.
inline detail::SecondsAwaiter<RoutineWait::Kind::RealSeconds> WaitForSecondsRealtime(double s) {
  return {s};
}
inline detail::PlainAwaiter<RoutineWait::Kind::EndOfFrame> WaitForEndOfFrame() {
  return {};
}
inline detail::PredicateAwaiter WaitUntil(std::function<bool()> predicate) {
  return {std::move(predicate)};
}
inline detail::PredicateAwaiter WaitWhile(std::function<bool()> predicate) {
  return {[p = std::move(predicate)] { return !p(); }};
}
// Waits for a routine started earlier with StartCoroutine.
inline detail::RoutineAwaiter WaitFor(RoutineHandle routine) {
  return {routine.id};
}

}  // namespace engine
