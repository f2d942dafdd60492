#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/meta/field_codec.h"

namespace engine {

// One key of a record written as a JSON object in scene data: the member it sets and the codec
// that reads it (the member type's own codec unless told otherwise).
template <class R, class M, class Codec = FieldCodec<M>>
struct RecordKey {
  using Record = R;
  using Member = M;
  using Reader = Codec;
  std::string_view key;
  M R::*member;
  bool required = false;
};

template <class R, class M>
constexpr RecordKey<R, M> Key(std::string_view key, M R::*member, bool required = false) {
  return {key, member, required};
}

template <class Codec, class R, class M>
constexpr RecordKey<R, M, Codec> KeyWith(std::string_view key, M R::*member,
                                         bool required = false) {
  return {key, member, required};
}

// Describes a record type for RecordCodec. Specialise with
//   static constexpr std::string_view name = "animator state";
//   static constexpr auto keys = std::make_tuple(Key("name", &R::name, true), ...);
// and optionally `static std::optional<std::string> Validate(const nlohmann::json&)` for checks
// that involve several keys (it runs after every key passed its own check).
template <class R>
struct RecordLayout;

// Reads a record from a JSON object: every key must be known, required keys present, and each
// value passes its member's check. Errors name the key: "\"to\": expected a text".
template <class R>
struct RecordCodec {
  using Layout = RecordLayout<R>;

  // A record sets only the keys the data gives; read from the data alone when all its keys are.
  static constexpr bool DataOnly() {
    return std::apply(
        [](const auto&... k) {
          return (CodecDataOnly<typename std::decay_t<decltype(k)>::Reader>() && ...);
        },
        Layout::keys);
  }
  static constexpr bool SetsWhole() { return false; }

  static std::string Kind() {
    std::string keys;
    std::apply(
        [&](const auto&... k) { ((keys += (keys.empty() ? "" : ", ") + std::string(k.key)), ...); },
        Layout::keys);
    return std::string(Layout::name) + " {" + keys + "}";
  }

  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext& ctx) {
    if (!j.is_object()) return "expected an object: " + Kind();
    for (const auto& item : j.items()) {
      if (!HasKey(item.key())) return "unknown key \"" + item.key() + "\" in " + Kind();
    }
    std::optional<std::string> error;
    std::apply([&](const auto&... k) { ((error = error ? error : CheckKey(k, j, ctx)), ...); },
               Layout::keys);
    if (error) return error;
    if constexpr (requires { Layout::Validate(j); }) return Layout::Validate(j);
    return std::nullopt;
  }

  static void Apply(R& record, const nlohmann::json& j, const ApplyContext& ctx) {
    std::apply(
        [&](const auto&... k) {
          (
              [&] {
                auto it = j.find(k.key);
                if (it == j.end()) return;
                using Reader = typename std::decay_t<decltype(k)>::Reader;
                Reader::Apply(record.*(k.member), *it, ctx);
              }(),
              ...);
        },
        Layout::keys);
  }

  static void Remap(R& record, const RemapFn& fn) {
    std::apply(
        [&](const auto&... k) {
          (std::decay_t<decltype(k)>::Reader::Remap(record.*(k.member), fn), ...);
        },
        Layout::keys);
  }

 private:
  static bool HasKey(std::string_view key) {
    return std::apply([&](const auto&... k) { return ((k.key == key) || ...); }, Layout::keys);
  }

  template <class K>
  static std::optional<std::string> CheckKey(const K& k, const nlohmann::json& j,
                                             const CheckContext& ctx) {
    auto it = j.find(k.key);
    if (it == j.end()) {
      if (k.required) return "missing key \"" + std::string(k.key) + "\" in " + Kind();
      return std::nullopt;
    }
    if (auto e = K::Reader::Check(*it, ctx)) return "\"" + std::string(k.key) + "\": " + *e;
    return std::nullopt;
  }
};

}  // namespace engine
