#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/value.h"

namespace engine {

class Component;
class GameObject;
class CheckContext;  // engine/meta/field_codec.h
class ApplyContext;  // engine/meta/field_codec.h

// Re-points a reference inside a copied subtree: the id of the original to the id of its copy.
using RemapFn = std::function<HandleId(HandleId)>;
// Sets one field of a component to a value read earlier from checked scene data.
using FieldSetter = std::function<void(Component&)>;

// What an operation argument may be.
enum class ArgKind { Bool, Int, Float, String, Object };

template <class A>
constexpr ArgKind ArgKindOf() {
  if constexpr (std::is_same_v<A, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>)
    return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<A>)
    return ArgKind::Float;
  else if constexpr (std::is_same_v<A, std::string> || std::is_same_v<A, std::string_view>)
    return ArgKind::String;
  else if constexpr (std::is_same_v<A, Handle<GameObject>>)
    return ArgKind::Object;
  else
    static_assert(sizeof(A) == 0, "operations take bool, int, float, text or an object");
}

// A field a component type exposes to scene data. The engine itself only re-points references
// in copies; checking and applying scene data is the reflection layer's (engine/meta).
struct FieldInfo {
  std::string name;
  std::string kind;  // readable description of the value it takes ("float", "array of text", ...)
  bool required = false;
  // Checks a value from scene data; returns an error text, or nothing when it fits.
  std::function<std::optional<std::string>(const nlohmann::json&, const CheckContext&)> check;
  std::function<void(Component&, const nlohmann::json&, const ApplyContext&)> apply;
  // Re-points references into a copied subtree (object copies).
  std::function<void(Component&, const RemapFn&)> remap;
  // For a field whose value is read from the data alone and replaces the whole member: reads a
  // checked value once into a setter, so that each build copies the value instead of reading it
  // again. Empty for fields that refer into the scene or to content, and for records, which set
  // only the keys the data gives.
  std::function<FieldSetter(const nlohmann::json&)> prepare;
};

// An operation callable by name: delayed calls, event bindings, scripts.
struct OperationInfo {
  std::string name;
  std::vector<ArgKind> args;
  std::function<void(Component&, std::span<const Value>)> call;
};

// A component class as the engine knows it: made on first use (component_type.h), named and
// described by registration.
struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  uint32_t index = 0;  // dense, from 1, in the order entries were made
  uint32_t steps = 0;
  bool registered = false;  // false: a class only ever added from code
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;

  const FieldInfo* FindField(std::string_view n) const;
  const OperationInfo* FindOperation(std::string_view n) const;
};

}  // namespace engine
