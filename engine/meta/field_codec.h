/*
 * Turns JSON scene data into typed fields in two steps that must run in order. Check inspects a
 * value and returns an error text, or nothing when it is acceptable; Apply then writes the value
 * and relies on Check having passed. FieldCodec picks both at compile time from the field's type,
 * and arrays hand each element on to the codec of the element type. Check asks about names and
 * paths through CheckContext, while Apply fetches the things themselves through ApplyContext.
 * Remap later swaps the handles a field holds for others. ArgFromValue is a separate path, for
 * call arguments already held as Value.
 */
#pragma once

#include <array>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_info.h"
#include "engine/core/value.h"
#include "engine/json/json_number.h"
#include "engine/meta/assets.h"
#include "engine/meta/event.h"
#include "engine/meta/object_desc.h"

namespace engine {

// Declarations are enough here because the casts to and from Component sit in templates. Code that
// uses a FieldCodec for a component handle must have the full component type in view.
class Component;
class GameObject;

// What a field check may ask of the scene being loaded. Paths are absolute ("Root/Child") or
// relative to the component's own object ("." itself, "./Child", "../Sibling").
class CheckContext {
 public:
  virtual ~CheckContext() = default;
  // Error text when the path names no object of the scene (or template).
  virtual std::optional<std::string> CheckObject(std::string_view path) const = 0;
  // Error text when the object at the path has no component passing the test.
  virtual std::optional<std::string> CheckComponent(
      std::string_view path, const std::function<bool(const Component&)>& isWanted,
      std::string_view wantedName) const = 0;
  // The three Has queries answer yes or no and the codec words the error; the Check queries return
  // a finished text, which the codecs below pass on unchanged.
  virtual bool HasTemplate(std::string_view name) const = 0;
  virtual bool HasClip(std::string_view name) const = 0;
  virtual bool HasSprite(std::string_view name) const = 0;
  // Error text for an event binding whose operation does not exist or takes other arguments.
  virtual std::optional<std::string> CheckBinding(std::string_view path, std::string_view component,
                                                  std::string_view op,
                                                  const nlohmann::json& args) const = 0;
};

// What applying a checked value needs: the live objects of the scene being created.
class ApplyContext {
 public:
  virtual ~ApplyContext() = default;
  virtual GameObject* ResolveObject(std::string_view path) const = 0;
  // Takes the same kind of predicate as CheckComponent, so the component found here is chosen by
  // the test that was checked.
  virtual Component* ResolveComponent(
      std::string_view path, const std::function<bool(const Component&)>& isWanted) const = 0;
  // The codecs below handle JSON null themselves, so the asset and template lookups are called
  // only with a name taken from a JSON string.
  virtual TemplateRef Template(std::string_view name) const = 0;
  virtual AssetRef<AudioClip> Clip(std::string_view name) const = 0;
  virtual AssetRef<Sprite> SpriteAsset(std::string_view name) const = 0;
  virtual EventBinding Binding(const nlohmann::json& binding) const = 0;
};

// Converts an argument; a missing or mismatched one reads as the type's default.
template <class A>
A ArgFromValue(std::span<const Value> args, std::size_t i) {
  // Too few arguments is not an error: with two arguments, index 2 gives false, 0, an empty text
  // or an empty handle, depending on A.
  if (i >= args.size()) return A{};
  const Value& v = args[i];
  // This branch must come before the integral one, since bool is itself an integral type and would
  // otherwise be converted as a number.
  if constexpr (std::is_same_v<A, bool>) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* n = std::get_if<int>(&v)) return *n != 0;
    return false;
  } else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) {
    if (auto* n = std::get_if<int>(&v)) return static_cast<A>(*n);
    // The fraction is dropped toward zero: 2.9 gives 2 and -2.9 gives -2. Going through int keeps
    // a small negative defined for an unsigned A, where converting -1.0f directly would not be.
    if (auto* f = std::get_if<float>(&v)) return static_cast<A>(static_cast<int>(*f));
    return A{};
  } else if constexpr (std::is_floating_point_v<A>) {
    if (auto* f = std::get_if<float>(&v)) return static_cast<A>(*f);
    if (auto* n = std::get_if<int>(&v)) return static_cast<A>(*n);
    return A{};
  } else if constexpr (std::is_same_v<A, std::string>) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
  } else if constexpr (std::is_same_v<A, std::string_view>) {
    // A view of the caller's value, which outlives the call.
    if (auto* s = std::get_if<std::string>(&v)) return std::string_view(*s);
    return {};
  } else {
    // Whatever type is left must be constructible from Handle<GameObject>; any other parameter
    // type fails to compile here instead of reading as a default.
    if (auto* h = std::get_if<Handle<GameObject>>(&v)) return *h;
    return {};
  }
}

// Names of an enumeration's members, for enumerations used as fields: specialise with
// `static constexpr std::array<std::string_view, N> names` (index = value).
template <class E>
struct EnumNames;

// How a field type reads from scene data. Specialised per supported type.
template <class M, class = void>
struct FieldCodec {
  // The condition depends on M, so it fails only when the primary template is instantiated, that
  // is, for a type with no specialisation, and not when this header is merely included.
  static_assert(sizeof(M) == 0, "this field type cannot be set from scene data");
};

// What a codec's Apply needs, declared by the codec: `static constexpr bool DataOnly()` when it
// reads nothing but the value (no ApplyContext), and `static constexpr bool SetsWhole()` when
// it replaces the whole member whatever it held. A codec that declares neither needs the
// context and may set part of the member. A codec derived from another that reads in another
// way must declare both again.
template <class Codec>
constexpr bool CodecDataOnly() {
  // Detects the declaration without requiring it. An inherited DataOnly counts as well, and false
  // is the cautious answer: the codec is then treated as needing a context.
  if constexpr (requires { Codec::DataOnly(); }) {
    return Codec::DataOnly();
  } else {
    return false;
  }
}
template <class Codec>
constexpr bool CodecSetsWhole() {
  if constexpr (requires { Codec::SetsWhole(); }) {
    return Codec::SetsWhole();
  } else {
    return false;
  }
}

// The context for codecs that read the data alone: asking it anything is a fault.
const ApplyContext& NoSceneContext();

// Plain values: read from the data alone, replacing the whole member.
struct WholeValueCodec {
  static constexpr bool DataOnly() { return true; }
  static constexpr bool SetsWhole() { return true; }
};

namespace codec {
std::optional<std::string> Expect(bool ok, std::string_view what);
// The callers' Apply goes on to read elements by index, so n is the length it depends on: N for a
// vector, 3 for a rotation.
std::optional<std::string> CheckFloats(const nlohmann::json& j, std::size_t n);
// A number that fits a 32-bit float (finite and within its range); see engine::JsonFitsFloat.
bool FitsFloat(const nlohmann::json& j);
}  // namespace codec

// The test is for a JSON true or false, so the number 1 is not a bool here, although ArgFromValue
// does read a non-zero int as true.
template <>
struct FieldCodec<bool> : WholeValueCodec {
  static std::string Kind() { return "bool"; }
  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext&) {
    return codec::Expect(j.is_boolean(), "a bool");
  }
  static void Apply(bool& m, const nlohmann::json& j, const ApplyContext&) { m = j.get<bool>(); }
  static void Remap(bool&, const RemapFn&) {}
};

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>>
    : WholeValueCodec {
  static std::string Kind() { return "integer"; }
  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext&) {
    // The JSON library keeps integers and floating-point numbers apart by how they are written, so
    // 3 passes and 3.0 does not.
    if (!j.is_number_integer()) return "expected an integer";
    // The range is that of the field's own type: 300 for an 8-bit unsigned field is refused with
    // "integer out of range (0 to 255)".
    if (!JsonInteger<I>(j)) {
      return "integer out of range (" + std::to_string(std::numeric_limits<I>::min()) + " to " +
             std::to_string(std::numeric_limits<I>::max()) + ")";
    }
    return std::nullopt;
  }
  // get converts without a range check, so Check must come first: an unchecked 300 would land in
  // an 8-bit unsigned field as 44.
  static void Apply(I& m, const nlohmann::json& j, const ApplyContext&) { m = j.get<I>(); }
  static void Remap(I&, const RemapFn&) {}
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> : WholeValueCodec {
  static std::string Kind() { return "number"; }
  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext&) {
    // Integers count as numbers too, so 2 is as good as 2.0 for a floating-point field.
    if (!j.is_number()) return "expected a number";
    // Only float needs the extra test: 1e39 is an ordinary double but lies beyond the largest
    // float, about 3.4e38.
    if constexpr (std::is_same_v<F, float>) {
      if (!codec::FitsFloat(j)) return "number out of range";
    }
    return std::nullopt;
  }
  static void Apply(F& m, const nlohmann::json& j, const ApplyContext&) { m = j.get<F>(); }
  static void Remap(F&, const RemapFn&) {}
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : WholeValueCodec {
  static std::string Kind() { return "enumeration member name"; }
  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext&) {
    if (j.is_number_integer()) {
      // A number is accepted in place of a name when it is an index into names. With three names
      // 0, 1 and 2 pass, and 3 is out of range.
      const auto v = JsonInteger<std::size_t>(j);
      if (v && *v < EnumNames<E>::names.size()) return std::nullopt;
      return "enumeration value out of range";
    }
    if (j.is_string()) {
      for (auto n : EnumNames<E>::names) {
        if (n == j.get_ref<const std::string&>()) return std::nullopt;
      }
      return "unknown enumeration member \"" + j.get<std::string>() + "\"";
    }
    return "expected an enumeration member name";
  }
  static void Apply(E& m, const nlohmann::json& j, const ApplyContext&) {
    if (j.is_number_integer()) {
      m = static_cast<E>(j.get<int>());
      return;
    }
    const auto& names = EnumNames<E>::names;
    const std::string& name = j.get_ref<const std::string&>();
    // The position of the name becomes the value, so with names {"Idle", "Run"} the text "Run"
    // gives 1. The order of names must therefore follow the enumeration's values. A name that is
    // not listed leaves m as it was, which Check rules out beforehand.
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) m = static_cast<E>(i);
    }
  }
  static void Remap(E&, const RemapFn&) {}
};

template <>
struct FieldCodec<std::string> : WholeValueCodec {
  static std::string Kind() { return "text"; }
  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext&) {
    return codec::Expect(j.is_string(), "a text");
  }
  static void Apply(std::string& m, const nlohmann::json& j, const ApplyContext&) {
    m = j.get<std::string>();
  }
  static void Remap(std::string&, const RemapFn&) {}
};

template <int N>
struct VectorCodec : WholeValueCodec {
  using V = glm::vec<N, float, glm::defaultp>;
  static std::string Kind() { return "vector of " + std::to_string(N) + " numbers"; }
  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext&) {
    return codec::CheckFloats(j, N);
  }
  static void Apply(V& m, const nlohmann::json& j, const ApplyContext&) {
    // Indexing a const JSON array does no bounds check, so the length must already have been
    // verified by Check.
    for (int i = 0; i < N; ++i) m[i] = j[static_cast<std::size_t>(i)].get<float>();
  }
  static void Remap(V&, const RemapFn&) {}
};
// Vector2, Vector3 and Vector4 are aliases of these GLM types, so engine vector fields use these
// codecs.
template <>
struct FieldCodec<glm::vec2> : VectorCodec<2> {};
template <>
struct FieldCodec<glm::vec3> : VectorCodec<3> {};
template <>
struct FieldCodec<glm::vec4> : VectorCodec<4> {};

template <>
struct FieldCodec<glm::quat> : WholeValueCodec {
  // Scene data gives a rotation as three angles, not four quaternion components, which is why
  // Check asks for 3 numbers.
  static std::string Kind() { return "rotation as Euler angles [x, y, z] in degrees"; }
  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext&) {
    return codec::CheckFloats(j, 3);
  }
  static void Apply(glm::quat& m, const nlohmann::json& j, const ApplyContext&);
  static void Remap(glm::quat&, const RemapFn&) {}
};

template <class T>
struct FieldCodec<std::vector<T>> {
  // Every element starts afresh, so the array is whole even when its elements are records.
  static constexpr bool DataOnly() { return CodecDataOnly<FieldCodec<T>>(); }
  static constexpr bool SetsWhole() { return true; }
  static std::string Kind() { return "array of " + FieldCodec<T>::Kind(); }
  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext& ctx) {
    if (!j.is_array()) return "expected an array of " + FieldCodec<T>::Kind();
    for (std::size_t i = 0; i < j.size(); ++i) {
      // Stops at the first bad element and puts its index in front. Nested arrays build up a path,
      // such as "[1]: [2]: expected an integer".
      if (auto e = FieldCodec<T>::Check(j[i], ctx)) return "[" + std::to_string(i) + "]: " + *e;
    }
    return std::nullopt;
  }
  static void Apply(std::vector<T>& m, const nlohmann::json& j, const ApplyContext& ctx) {
    // resize alone would keep the old elements, and an element codec that sets only part of its
    // member would then leave stale data behind. Clearing first makes SetsWhole true.
    m.clear();
    m.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Apply(m[i], j[i], ctx);
  }
  static void Remap(std::vector<T>& m, const RemapFn& fn) {
    for (auto& e : m) FieldCodec<T>::Remap(e, fn);
  }
};

// A full specialisation, so the component version below is not considered for GameObject and its
// base-class test never needs the complete GameObject type. It declares neither DataOnly nor
// SetsWhole, because a path means nothing without the scene.
template <>
struct FieldCodec<Handle<GameObject>> {
  static std::string Kind() { return "object path"; }
  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext& ctx) {
    // null is a valid value meaning no object, and needs no question to the scene.
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) return "expected an object path";
    return ctx.CheckObject(j.get<std::string>());
  }
  static void Apply(Handle<GameObject>& m, const nlohmann::json& j, const ApplyContext& ctx);
  static void Remap(Handle<GameObject>& m, const RemapFn& fn);
};

template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static std::string Kind() { return "object path of a component"; }
  // The cast also accepts classes derived from T, so a field of a base component type can refer to
  // any of its subclasses.
  static bool IsWanted(const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }
  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext& ctx) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) return "expected an object path";
    // The type name only serves as the wanted name in the check; its spelling differs between
    // compilers, so nothing should compare against it.
    return ctx.CheckComponent(j.get<std::string>(), &IsWanted, typeid(T).name());
  }
  static void Apply(Handle<T>& m, const nlohmann::json& j, const ApplyContext& ctx) {
    if (j.is_null()) {
      m.Reset();
      return;
    }
    // ResolveComponent returns the base type, so the pointer is cast back to T; this succeeds for
    // whatever IsWanted accepted, and a null result stays null.
    m = Handle<T>(
        dynamic_cast<T*>(ctx.ResolveComponent(j.get_ref<const std::string&>(), &IsWanted)));
  }
  static void Remap(Handle<T>& m, const RemapFn& fn) {
    // fn returns the id to use in place of the old one. An unchanged id leaves the handle
    // untouched and skips the lookup and the cast.
    HandleId to = fn(m.id());
    if (to != m.id()) m = Handle<T>(dynamic_cast<T*>(ResolveHandle(to)));
  }
};

template <>
struct FieldCodec<TemplateRef> {
  static std::string Kind() { return "object template name"; }
  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext& ctx) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) return "expected an object template name";
    if (!ctx.HasTemplate(j.get<std::string>())) {
      return "no object template named \"" + j.get<std::string>() + "\"";
    }
    return std::nullopt;
  }
  static void Apply(TemplateRef& m, const nlohmann::json& j, const ApplyContext& ctx) {
    // null clears the reference. Otherwise the name was confirmed by HasTemplate in Check before
    // it is looked up here.
    m = j.is_null() ? nullptr : ctx.Template(j.get_ref<const std::string&>());
  }
  static void Remap(TemplateRef&, const RemapFn&) {}
};

template <>
struct FieldCodec<AssetRef<AudioClip>> {
  static std::string Kind() { return "audio clip name"; }
  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext& ctx) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) return "expected an audio clip name";
    if (!ctx.HasClip(j.get<std::string>())) {
      return "no audio clip named \"" + j.get<std::string>() + "\"";
    }
    return std::nullopt;
  }
  static void Apply(AssetRef<AudioClip>& m, const nlohmann::json& j, const ApplyContext& ctx) {
    m = j.is_null() ? nullptr : ctx.Clip(j.get_ref<const std::string&>());
  }
  // The clip is shared, read-only build data and not an object of the scene, so there is no handle
  // to exchange. The same holds for sprites below.
  static void Remap(AssetRef<AudioClip>&, const RemapFn&) {}
};

template <>
struct FieldCodec<AssetRef<Sprite>> {
  static std::string Kind() { return "sprite name"; }
  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext& ctx) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) return "expected a sprite name";
    if (!ctx.HasSprite(j.get<std::string>())) {
      return "no sprite named \"" + j.get<std::string>() + "\"";
    }
    return std::nullopt;
  }
  static void Apply(AssetRef<Sprite>& m, const nlohmann::json& j, const ApplyContext& ctx) {
    m = j.is_null() ? nullptr : ctx.SpriteAsset(j.get_ref<const std::string&>());
  }
  static void Remap(AssetRef<Sprite>&, const RemapFn&) {}
};

// Unlike the asset codecs, this one has handles to remap, since each binding holds a handle to its
// target component.
template <>
struct FieldCodec<Event> {
  static std::string Kind() {
    return "array of bindings {\"target\": path, \"component\": type, \"op\": name, \"args\": []}";
  }
  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext& ctx);
  static void Apply(Event& m, const nlohmann::json& j, const ApplyContext& ctx);
  static void Remap(Event& m, const RemapFn& fn);
};

}  // namespace engine
