/*
 * Tests animator records in JSON beyond the presence and type of their keys, and converts the two
 * values that accept several JSON types. The Validate functions look at one record and return the
 * first error text, or nullopt when it passes; whether a named state exists is not looked at. Each
 * codec splits the work: Check tests and Apply converts without testing, so Apply relies on Check
 * having accepted the same JSON.
 */
#include "engine/animation/animator_data.h"

#include <limits>

namespace engine {

namespace {

std::optional<std::string> NotEmpty(const nlohmann::json& j, const char* key) {
  // at() throws when the key is absent and get() when it holds no string, so this is for required
  // text keys already known to be there.
  if (j.at(key).get<std::string>().empty()) return "\"" + std::string(key) + "\": empty name";
  return std::nullopt;
}

std::optional<std::string> NotNegative(const nlohmann::json& j, const char* key) {
  // An absent key passes, and so does zero; a key that is present must hold a number or get()
  // throws.
  auto it = j.find(key);
  if (it != j.end() && it->get<double>() < 0.0) {
    return "\"" + std::string(key) + "\": must not be negative";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ParameterDefaultCodec::Check(const nlohmann::json& j,
                                                        const CheckContext&) {
  return codec::Expect(j.is_number() || j.is_boolean(), "a number or a bool");
}

void ParameterDefaultCodec::Apply(float& m, const nlohmann::json& j, const ApplyContext&) {
  m = j.is_boolean() ? (j.get<bool>() ? 1.0f : 0.0f) : j.get<float>();
}

std::optional<std::string> ScalarValueCodec::Check(const nlohmann::json& j, const CheckContext&) {
  // Apply narrows integers to int, so 3000000000 is refused here, while 3000000000.0 is not an
  // integer in JSON and is read as a float.
  if (j.is_number_integer() && (j.get<long long>() < std::numeric_limits<int>::min() ||
                                j.get<long long>() > std::numeric_limits<int>::max())) {
    return "integer out of range";
  }
  return codec::Expect(j.is_null() || j.is_boolean() || j.is_number() || j.is_string(),
                       "a bool, a number or a text");
}

void ScalarValueCodec::Apply(Value& m, const nlohmann::json& j, const ApplyContext&) {
  // The integer test must precede is_number(), which is true for integers too: otherwise 3 would
  // be stored as 3.0f.
  if (j.is_boolean()) {
    m = j.get<bool>();
  } else if (j.is_number_integer()) {
    m = j.get<int>();
  } else if (j.is_number()) {
    m = j.get<float>();
  } else if (j.is_string()) {
    m = j.get<std::string>();
  } else {
    m = std::monostate{};
  }
}

std::optional<std::string> RecordLayout<AnimatorState>::Validate(const nlohmann::json& j) {
  if (auto e = NotEmpty(j, "name")) return e;
  return NotNegative(j, "length");
}

std::optional<std::string> RecordLayout<AnimatorTransition>::Validate(const nlohmann::json& j) {
  if (auto e = NotEmpty(j, "from")) return e;
  if (auto e = NotEmpty(j, "to")) return e;
  if (j.at("to").get<std::string>() == "Any") return "\"to\": \"Any\" is only a source";
  return NotNegative(j, "exitTime");
}

std::optional<std::string> RecordLayout<AnimatorParameter>::Validate(const nlohmann::json& j) {
  if (auto e = NotEmpty(j, "name")) return e;
  auto it = j.find("default");
  if (it == j.end()) return std::nullopt;
  const auto& type = j.at("type");
  // The type may be given by name or by enumerator value, so "Bool" and 2 both count; comparing
  // JSON of another type is just false.
  const bool flag = type == "Bool" || type == "Trigger" ||
                    type == static_cast<int>(AnimatorParameterType::Bool) ||
                    type == static_cast<int>(AnimatorParameterType::Trigger);
  const bool integer = type == "Int" || type == static_cast<int>(AnimatorParameterType::Int);
  if (flag && !it->is_boolean()) return "\"default\": expected a bool for this parameter type";
  if (!flag && it->is_boolean()) return "\"default\": expected a number for this parameter type";
  // Tests how the number is written, not its value: 1.0 is refused for an Int, while a Float
  // accepts 1.
  if (integer && !it->is_number_integer()) return "\"default\": expected an integer";
  return std::nullopt;
}

std::optional<std::string> RecordLayout<AnimatorEvent>::Validate(const nlohmann::json& j) {
  if (auto e = NotEmpty(j, "state")) return e;
  if (auto e = NotEmpty(j, "op")) return e;
  return NotNegative(j, "time");
}

}  // namespace engine
