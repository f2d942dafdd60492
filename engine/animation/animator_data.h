#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/value.h"
#include "engine/meta/field_codec.h"
#include "engine/meta/record_codec.h"

namespace engine {

// The records an Animator's state machine is made of, as scene data writes them.

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

template <>
struct EnumNames<AnimatorParameterType> {
  static constexpr std::array<std::string_view, 4> names{"Float", "Int", "Bool", "Trigger"};
};
template <>
struct EnumNames<AnimatorConditionMode> {
  static constexpr std::array<std::string_view, 6> names{"If",   "IfNot",  "Greater",
                                                         "Less", "Equals", "NotEqual"};
};

// A state: `length` seconds of animation at speed 1; `speed` multiplies the Animator's speed.
struct AnimatorState {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  float speed = 1.0f;
};

// If / IfNot test a Bool or Trigger; Greater / Less a Float or Int against `threshold`;
// Equals / NotEqual an Int.
struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

// `from` names a state or "Any". Every condition must hold; with `hasExitTime` the current state
// must also have reached `exitTime` (normalised). Triggers a taken transition tests are consumed.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  bool canTransitionToSelf = true;  // for "Any": may re-enter the state it is in
};

// `default` is a number for Float and Int parameters, a bool for Bool and Trigger ones.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0.0f;
};

// Calls operation `op` (with `arg` when given) on the Animator's object when `state` passes the
// normalised `time` (1.0 = its end).
struct AnimatorEvent {
  std::string state;
  float time = 0.0f;
  std::string op;
  Value arg;
};

// Reads a parameter default: a number, or a bool (as 1 or 0). From the data alone, whole.
struct ParameterDefaultCodec : WholeValueCodec {
  static std::string Kind() { return "number or bool"; }
  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext&);
  static void Apply(float& m, const nlohmann::json& j, const ApplyContext&);
  static void Remap(float&, const RemapFn&) {}
};

// Reads a plain argument: a bool, integer, number or text (null for none). From the data alone,
// whole: null sets no argument.
struct ScalarValueCodec : WholeValueCodec {
  static std::string Kind() { return "bool, number or text"; }
  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext&);
  static void Apply(Value& m, const nlohmann::json& j, const ApplyContext&);
  static void Remap(Value&, const RemapFn&) {}
};

template <>
struct RecordLayout<AnimatorState> {
  static constexpr std::string_view name = "animator state";
  static constexpr auto keys = std::make_tuple(
      Key("name", &AnimatorState::name, true), Key("length", &AnimatorState::length),
      Key("loop", &AnimatorState::loop), Key("speed", &AnimatorState::speed));
  static std::optional<std::string> Validate(const nlohmann::json& j);
};

template <>
struct RecordLayout<AnimatorCondition> {
  static constexpr std::string_view name = "condition";
  static constexpr auto keys = std::make_tuple(
      Key("parameter", &AnimatorCondition::parameter, true),
      Key("mode", &AnimatorCondition::mode, true), Key("threshold", &AnimatorCondition::threshold));
};

template <>
struct FieldCodec<AnimatorCondition> : RecordCodec<AnimatorCondition> {};

template <>
struct RecordLayout<AnimatorTransition> {
  static constexpr std::string_view name = "transition";
  static constexpr auto keys = std::make_tuple(
      Key("from", &AnimatorTransition::from, true), Key("to", &AnimatorTransition::to, true),
      Key("conditions", &AnimatorTransition::conditions),
      Key("hasExitTime", &AnimatorTransition::hasExitTime),
      Key("exitTime", &AnimatorTransition::exitTime),
      Key("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf));
  static std::optional<std::string> Validate(const nlohmann::json& j);
};

template <>
struct RecordLayout<AnimatorParameter> {
  static constexpr std::string_view name = "parameter";
  static constexpr auto keys = std::make_tuple(
      Key("name", &AnimatorParameter::name, true), Key("type", &AnimatorParameter::type, true),
      KeyWith<ParameterDefaultCodec>("default", &AnimatorParameter::defaultValue));
  static std::optional<std::string> Validate(const nlohmann::json& j);
};

template <>
struct RecordLayout<AnimatorEvent> {
  static constexpr std::string_view name = "animation event";
  static constexpr auto keys = std::make_tuple(
      Key("state", &AnimatorEvent::state, true), Key("time", &AnimatorEvent::time, true),
      Key("op", &AnimatorEvent::op, true), KeyWith<ScalarValueCodec>("arg", &AnimatorEvent::arg));
  static std::optional<std::string> Validate(const nlohmann::json& j);
};

template <>
struct FieldCodec<AnimatorState> : RecordCodec<AnimatorState> {};
template <>
struct FieldCodec<AnimatorTransition> : RecordCodec<AnimatorTransition> {};
template <>
struct FieldCodec<AnimatorParameter> : RecordCodec<AnimatorParameter> {};
template <>
struct FieldCodec<AnimatorEvent> : RecordCodec<AnimatorEvent> {};

}  // namespace engine
