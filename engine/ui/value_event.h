#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/meta/event.h"
#include "engine/meta/field_codec.h"
#include "engine/meta/registry.h"

namespace engine {

// An event that carries a value (a slider's float, a toggle's bool): bindings from scene data,
// then listeners added from code, in order. A binding without fixed arguments passes the value
// as its operation's first argument; one with "args" calls its operation with those instead.
// A binding whose target is gone is skipped; a call that throws is logged and the rest still
// run.
template <class T>
class ValueEvent {
 public:
  struct Binding {
    EventBinding binding;
    bool passValue = true;
  };

  void AddListener(std::function<void(T)> listener) {
    listeners_.push_back(Listener{false, {}, std::move(listener)});
  }
  // A listener that is skipped once its owner is destroyed; use it for lambdas capturing `this`.
  void AddListener(Handle<Component> owner, std::function<void(T)> listener) {
    listeners_.push_back(Listener{true, owner, std::move(listener)});
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void AddBinding(EventBinding binding, bool passValue) {
    bindings_.push_back(Binding{std::move(binding), passValue});
  }
  const std::vector<Binding>& bindings() const { return bindings_; }
  std::vector<Binding>& bindings() { return bindings_; }

  void Invoke(T value) {
    // Copies: a call may change this event's listeners.
    const auto bindings = bindings_;
    for (const Binding& b : bindings) {
      Component* target = b.binding.target.Get();
      if (target == nullptr || b.binding.operation == nullptr) continue;
      try {
        if (b.passValue) {
          const std::vector<Value> args{Value(value)};
          b.binding.operation->call(*target, args);
        } else {
          b.binding.operation->call(*target, b.binding.args);
        }
      } catch (const std::exception& ex) {
        Debug::LogError(std::string(ex.what()) + " (in " + b.binding.describe + ")");
      }
    }
    const auto listeners = listeners_;
    for (const Listener& l : listeners) {
      if (l.owned && !l.owner) continue;
      try {
        l.call(value);
      } catch (const std::exception& ex) {
        Debug::LogError(std::string(ex.what()) + " (in an event listener)");
      }
    }
  }

 private:
  struct Listener {
    bool owned = false;
    Handle<Component> owner;
    std::function<void(T)> call;
  };
  std::vector<Binding> bindings_;
  std::vector<Listener> listeners_;
};

using FloatEvent = ValueEvent<float>;
using BoolEvent = ValueEvent<bool>;

// Scene data of a value event: the bindings of an Event; a binding without "args" is checked
// as taking the value as its first argument.
template <class T>
struct FieldCodec<ValueEvent<T>> {
  static std::string Kind() {
    return "array of bindings {\"target\": path, \"component\": type, \"op\": name} (the " +
           FieldCodec<T>::Kind() + " value is the first argument; give \"args\" for fixed ones)";
  }

  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext& ctx) {
    if (!j.is_array()) return "expected " + Kind();
    for (std::size_t i = 0; i < j.size(); ++i) {
      const bool passValue = PassesValue(j[i]);
      if (auto e = FieldCodec<Event>::Check(nlohmann::json::array({WithValueArg(j[i])}), ctx)) {
        std::string text = *e;
        if (text.rfind("[0]: ", 0) == 0) text.erase(0, 5);
        if (passValue && text.find("argument") != std::string::npos) {
          text += " (the operation is called with the " + FieldCodec<T>::Kind() + " value)";
        }
        return "[" + std::to_string(i) + "]: " + text;
      }
    }
    return std::nullopt;
  }

  static void Apply(ValueEvent<T>& m, const nlohmann::json& j, const ApplyContext& ctx) {
    m.bindings().clear();
    for (const auto& b : j) m.AddBinding(ctx.Binding(WithValueArg(b)), PassesValue(b));
  }

  static void Remap(ValueEvent<T>& m, const RemapFn& fn) {
    for (auto& b : m.bindings()) {
      Event one;
      one.AddBinding(std::move(b.binding));
      FieldCodec<Event>::Remap(one, fn);
      b.binding = std::move(one.bindings().front());
    }
  }

 private:
  static bool PassesValue(const nlohmann::json& b) { return b.is_object() && !b.contains("args"); }
  // A binding that passes the value is checked as if the value were its one fixed argument.
  static nlohmann::json WithValueArg(const nlohmann::json& b) {
    if (!PassesValue(b)) return b;
    nlohmann::json out = b;
    out["args"] = nlohmann::json::array({nlohmann::json(T{})});
    return out;
  }
};

}  // namespace engine
