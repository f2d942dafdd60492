#pragma once

#include <functional>
#include <utility>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace platform {

// A callback handed to an outside service, like a delegate: the function and the object it is
// for. A stand-in holds the object by handle and drops the answer when that object is gone.
// Without an object the callback lives as long as the launch.
template <class... Args>
class Callback {
 public:
  Callback() = default;
  Callback(std::function<void(Args...)> call) : call_(std::move(call)) {}
  Callback(engine::Object& owner, std::function<void(Args...)> call)
      : target_(owner.handleId()), call_(std::move(call)) {}

  explicit operator bool() const { return static_cast<bool>(call_); }
  engine::HandleId target() const { return target_; }
  bool alive() const { return target_.IsNull() || engine::ResolveHandle(target_) != nullptr; }
  void operator()(Args... args) const {
    if (call_ && alive()) call_(std::forward<Args>(args)...);
  }

 private:
  engine::HandleId target_{};
  std::function<void(Args...)> call_;
};

// False while an answer delivered off the main thread runs (an outside service that answers on
// its own thread): work that must touch the game is handed to the main thread then.
bool OnMainThread();

}  // namespace platform
