#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/value.h"

namespace engine {

class Component;
struct OperationInfo;

// One operation bound to an event in scene data: a component on an object and the operation
// to call on it by name, with fixed arguments.
struct EventBinding {
  Handle<Component> target;
  const OperationInfo* operation = nullptr;  // not owning: registry entries live for the process
  std::vector<Value> args;
  std::string describe;  // "Path/To/Object SceneController.NextScene", for logs
};

// A list of calls raised by a UI control or an animation: bindings from scene data, then
// listeners added from code, in order. A binding whose target is gone is skipped.
class Event {
 public:
  void AddListener(std::function<void()> listener);
  // A listener that is skipped once its owner is destroyed; use it for lambdas capturing `this`.
  void AddListener(Handle<Component> owner, std::function<void()> listener);
  void RemoveAllListeners();
  void Invoke();
  void AddBinding(EventBinding binding) { bindings_.push_back(std::move(binding)); }
  const std::vector<EventBinding>& bindings() const { return bindings_; }
  std::vector<EventBinding>& bindings() { return bindings_; }
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<EventBinding> bindings_;
  struct Listener {
    bool owned = false;
    Handle<Component> owner;
    std::function<void()> call;
  };
  std::vector<Listener> listeners_;
};

}  // namespace engine
