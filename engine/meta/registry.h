/*
 * Builds the table that lets scene data reach C++ members by name. Register enters a class under
 * its name and returns a Builder, whose Field and Op calls append type-erased functions to the
 * class's TypeInfo. Those functions cast the Component back to T, so they must be given a
 * component of that class. Builder calls run after Register has released the mutex, so
 * registration has to finish before other threads read the type.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/type_info.h"
#include "engine/core/value.h"
#include "engine/meta/field_codec.h"

namespace engine {

// Maps component type names to their classes, fields and operations. One per process; types are
// registered once at start-up and only read after that.
class Registry {
 public:
  static Registry& Global();

  template <class T>
  class Builder;

  template <class T>
  Builder<T> Register(std::string name);

  const TypeInfo* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  mutable std::mutex mutex_;
  // The records belong to TypeOf, not to the map.
  std::map<std::string, TypeInfo*, std::less<>> byName_;
};

template <class T>
class Registry::Builder {
 public:
  Builder(TypeInfo& info, bool frozen) : info_(&info), frozen_(frozen) {}

  template <class M>
  Builder& Field(std::string name, M T::*member, bool required = false) {
    if (frozen_) return *this;
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldCodec<M>::Kind();
    f.required = required;
    f.check = [](const nlohmann::json& j, const CheckContext& ctx) {
      return FieldCodec<M>::Check(j, ctx);
    };
    // Captures the member pointer, so one stored function serves every instance of T.
    f.apply = [member](Component& c, const nlohmann::json& j, const ApplyContext& ctx) {
      FieldCodec<M>::Apply(static_cast<T&>(c).*member, j, ctx);
    };
    f.remap = [member](Component& c, const RemapFn& fn) {
      FieldCodec<M>::Remap(static_cast<T&>(c).*member, fn);
    };
    // Prepares only values that replace the whole member. A record sets just the keys it is given,
    // so assigning a prepared one would reset the others to their defaults.
    if constexpr (CodecDataOnly<FieldCodec<M>>() && CodecSetsWhole<FieldCodec<M>>()) {
      f.prepare = [member](const nlohmann::json& j) -> FieldSetter {
        M value{};
        FieldCodec<M>::Apply(value, j, NoSceneContext());
        // The JSON is read once; each call then copies the stored value, so the setter can be used
        // on many components.
        return [member, value = std::move(value)](Component& c) {
          static_cast<T&>(c).*member = value;
        };
      };
    }
    info_->fields.push_back(std::move(f));
    return *this;
  }

  template <class... A>
  Builder& Op(std::string name, void (T::*fn)(A...)) {
    if (frozen_) return *this;
    OperationInfo op;
    op.name = std::move(name);
    // Decayed so that a const std::string& parameter is described and read as std::string.
    op.args = {ArgKindOf<std::decay_t<A>>()...};
    // The index sequence pairs each parameter with its position: an operation taking (int, bool)
    // and given only 5 receives 5 and false.
    op.call = [fn](Component& c, std::span<const Value> args) {
      CallWith<A...>(static_cast<T&>(c), fn, args, std::index_sequence_for<A...>{});
    };
    info_->operations.push_back(std::move(op));
    return *this;
  }

 private:
  template <class... A, std::size_t... I>
  static void CallWith(T& self, void (T::*fn)(A...), std::span<const Value> args,
                       std::index_sequence<I...>) {
    (void)args;
    (self.*fn)(ArgFromValue<std::decay_t<A>>(args, I)...);
  }

  TypeInfo* info_;
  bool frozen_;  // registered before: this builder adds nothing
};

template <class T>
Registry::Builder<T> Registry::Register(std::string name) {
  const TypeInfo& base = TypeOf<T>();
  std::lock_guard lock(mutex_);
  TypeInfo& info = const_cast<TypeInfo&>(base);
  // The same class under the same name is allowed again and yields a frozen builder, so its fields
  // are not added twice.
  if (info.registered && info.name != name) {
    throw std::logic_error("component class registered twice: " + info.name + ", " + name);
  }
  const bool frozen = info.registered;
  if (!frozen) {
    // Entered before info changes, so a name clash throws with the type still unregistered. The
    // name is copied here and moved only later because the error text needs it.
    auto [it, inserted] = byName_.emplace(name, &info);
    if (!inserted && it->second != &info) {
      throw std::logic_error("component type name used twice: " + name);
    }
    info.name = std::move(name);
    info.registered = true;
    info.fields.clear();
    info.operations.clear();
  }
  return Builder<T>(info, frozen);
}

}  // namespace engine
