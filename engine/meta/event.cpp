/*
 * Runs an event's calls in two passes, logging a std::exception from one call so that the rest
 * still run.
 */
#include "engine/meta/event.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/meta/registry.h"

namespace engine {

void Event::AddListener(std::function<void()> listener) {
  listeners_.push_back(Listener{false, {}, std::move(listener)});
}

void Event::AddListener(Handle<Component> owner, std::function<void()> listener) {
  listeners_.push_back(Listener{true, owner, std::move(listener)});
}

void Event::RemoveAllListeners() {
  listeners_.clear();
}

void Event::Invoke() {
  // Copies: a call may change this event's listeners.
  const auto bindings = bindings_;
  for (const EventBinding& b : bindings) {
    Component* target = b.target.Get();
    if (target == nullptr || b.operation == nullptr) continue;
    try {
      b.operation->call(*target, b.args);
    } catch (const std::exception& ex) {
      Debug::LogError(std::string(ex.what()) + " (in " + b.describe + ")");
    }
  }
  // Copied after the bindings ran, so a listener added by a binding is called in this same Invoke,
  // while one added by a listener waits for the next.
  const auto listeners = listeners_;
  for (const Listener& l : listeners) {
    // An ownerless listener holds an empty handle, so only owned ones test it.
    if (l.owned && !l.owner) continue;
    try {
      l.call();
    } catch (const std::exception& ex) {
      Debug::LogError(std::string(ex.what()) + " (in an event listener)");
    }
  }
}

}  // namespace engine
