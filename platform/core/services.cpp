#include "platform/core/services.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/device/device_info.h"
#include "platform/core/callback.h"

namespace platform {

Services& Services::Of(engine::Engine& engine) {
  return engine.State<Services>();
}

Services& Services::Current() {
  return Of(engine::Engine::Current());
}

namespace {

const World& (*theDefaultWorld)() = nullptr;

}  // namespace

void Services::SetDefaultWorld(const World& (*defaultWorld)()) {
  theDefaultWorld = defaultWorld;
}

const World& Services::world() const {
  if (world_ != nullptr) return *world_;
  if (theDefaultWorld == nullptr) {
    throw std::logic_error("this launch has no World: its outside services cannot answer");
  }
  return theDefaultWorld();
}

bool OnMainThread() {
  return Services::Current().onMainThread();
}

double Services::now() const {
  const engine::Engine* e = engine::Engine::CurrentOrNull();
  return e == nullptr ? 0.0 : e->time().unscaledTime;
}

bool Services::online() const {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e == nullptr || e->State<engine::DeviceInfo>().internetReachability !=
                             engine::NetworkReachability::NotReachable;
}

void Services::Post(double delay, engine::HandleId target, std::function<void()> call,
                    DeliverySlot slot) {
  // A negative or NaN delay counts as 0, so no answer is due before the moment it was posted.
  queue_.Post(now() + (delay > 0.0 ? delay : 0.0), slot, target, std::move(call));
}

void Services::Step(engine::Engine& engine) {
  // Stand-ins created while stepping join from the next frame.
  const std::size_t n = steppers_.size();
  for (std::size_t i = 0; i < n; ++i) steppers_[i]->Step(engine);
  const double now = engine.time().unscaledTime;
  if (!queue_.AnyDue(now)) {  // most frames: the drain would deliver nothing
    // Drain() is skipped here, so the flag is put back to its resting value by hand.
    onMainThread_ = true;
    return;
  }
  queue_.Drain(now, onMainThread_, [&engine](const std::string& what) {
    engine.log().Write(engine::LogLevel::Error, "An outside service's answer failed: " + what);
  });
}

}  // namespace platform
