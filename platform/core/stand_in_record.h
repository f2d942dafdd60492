#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/trace.h"

namespace platform {

// One typed analytics parameter as a service receives it: text, 64-bit integer or double.
struct Param {
  enum class Kind { String, Long, Double };
  std::string name;
  Kind kind = Kind::String;
  std::string text;
  int64_t integer = 0;
  double number = 0.0;

  static Param String(std::string name, std::string value);
  static Param Long(std::string name, int64_t value);
  static Param Double(std::string name, double value);
  bool operator==(const Param&) const = default;
};

// What a stand-in writes into the trace: one record of a documented kind, built field by field
// and written (only when the trace listens) when the builder goes out of scope or on Write().
//
//   StandInRecord("ad").Add("network", "AdMob").Add("format", "OpenAd").Add("call", "load");
class StandInRecord {
 public:
  explicit StandInRecord(std::string_view kind);
  ~StandInRecord();
  StandInRecord(const StandInRecord&) = delete;
  StandInRecord& operator=(const StandInRecord&) = delete;

  StandInRecord& Add(std::string_view key, std::string_view value);
  StandInRecord& Add(std::string_view key, const char* value) {
    return Add(key, std::string_view(value));
  }
  StandInRecord& Add(std::string_view key, const std::string& value) {
    return Add(key, std::string_view(value));
  }
  StandInRecord& Add(std::string_view key, bool value);
  StandInRecord& Add(std::string_view key, int value);
  StandInRecord& Add(std::string_view key, int64_t value);
  StandInRecord& Add(std::string_view key, double value);
  // `params`: [name, kind, value] triples, kinds "string", "long", "double".
  StandInRecord& Add(std::string_view key, const std::vector<Param>& params);
  // Text pairs, as [name, value].
  StandInRecord& Add(std::string_view key,
                     const std::vector<std::pair<std::string, std::string>>& pairs);
  void Write();

 private:
  std::string kind_;
  engine::Trace::Fields fields_;
  bool enabled_ = false;
  bool written_ = false;
};

}  // namespace platform
