#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_slot.h"
#include "platform/core/delivery_queue.h"
#include "platform/core/stand_in.h"

namespace engine {
class Engine;
}

namespace platform {

struct World;

// The launch's outside world: its World, its stand-ins and the one queue of their due answers.
// It lives in the engine's per-launch state, so each launch has its own.
//
// Frame point: Step() is the engine's platform step (frame order step 1): every stand-in steps,
// then the due deliveries run, those of the off-main-thread slot first.
class Services {
 public:
  static Services& Of(engine::Engine& engine);
  // The current launch's services.
  static Services& Current();

  // Sets the launch's World; before any stand-in is asked for (later ones keep their world).
  void Install(std::shared_ptr<const World> world) { world_ = std::move(world); }
  // The installed World, else the default one (SetDefaultWorld).
  const World& world() const;
  // Where a launch that installs no World finds its world: the World's folder gives its default.
  static void SetDefaultWorld(const World& (*defaultWorld)());

  // The launch's stand-in of type T (constructed from the World on first use).
  template <class T>
  T& Get();

  // Delivers `call` `delay` unscaled seconds from now (at the earliest in the next platform
  // step), unless `target` is gone by then.
  void Post(double delay, engine::HandleId target, std::function<void()> call,
            DeliverySlot slot = DeliverySlot::MainThread);
  void Step(engine::Engine& engine);

  // False while a delivery of the off-main-thread slot runs.
  bool onMainThread() const { return onMainThread_; }
  std::size_t pending() const { return queue_.size(); }
  // Unscaled seconds since launch.
  double now() const;
  // Whether the device has a connection now: services that need the network fail without one.
  bool online() const;

 private:
  std::shared_ptr<const World> world_;
  DeliveryQueue queue_;
  std::vector<std::unique_ptr<StandIn>> standIns_;
  std::vector<StandIn*> steppers_;  // those with a step of their own, in creation order
  std::vector<StandIn*> bySlot_;    // by engine::TypeSlot<T>(), not owning: standIns_ owns them
  bool onMainThread_ = true;
};

template <class T>
T& Services::Get() {
  const std::size_t slot = engine::TypeSlot<T>();
  if (slot < bySlot_.size() && bySlot_[slot] != nullptr) return static_cast<T&>(*bySlot_[slot]);
  auto owned = std::make_unique<T>(world());
  T& ref = *owned;
  standIns_.push_back(std::move(owned));
  // A stand-in that keeps the base class's empty step, or has nothing to step in this launch, is
  // not called for it.
  if constexpr (!std::is_same_v<decltype(&T::Step), void (StandIn::*)(engine::Engine&)>) {
    if (ref.Steps()) steppers_.push_back(&ref);
  }
  if (slot >= bySlot_.size()) bySlot_.resize(slot + 1, nullptr);
  bySlot_[slot] = &ref;
  return ref;
}

}  // namespace platform
