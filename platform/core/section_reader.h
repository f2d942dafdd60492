#pragma once

#include <array>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "platform/core/json_reader.h"

namespace platform {

// Reads the keys of one vendor's World section over its defaults: every key optional, unknown
// keys refused, each value checked, every error naming the file and the place.
class SectionReader {
 public:
  using Json = JsonReader::Json;
  static constexpr double kNoLimit = std::numeric_limits<double>::infinity();

  SectionReader(const JsonReader& reader, const Json& section, std::string place,
                std::initializer_list<std::string_view> keys);

  bool Has(std::string_view key) const { return section_.contains(std::string(key)); }
  const Json& At(std::string_view key) const { return section_[std::string(key)]; }
  std::string Place(std::string_view key) const { return JsonReader::Key(place_, key); }
  const JsonReader& reader() const { return reader_; }

  void Read(std::string_view key, bool& out) const;
  void Read(std::string_view key, std::string& out) const;
  void Read(std::string_view key, int& out, int min, int max) const;
  void Read(std::string_view key, double& out, double min, double max = kNoLimit) const;
  // Seconds: 0 or more.
  void Seconds(std::string_view key, double& out) const { Read(key, out, 0.0); }
  // One of `names`, as its index.
  template <class E, std::size_t N>
  void Choice(std::string_view key, E& out, const std::array<std::string_view, N>& names) const {
    if (Has(key)) out = static_cast<E>(reader_.Choice(At(key), Place(key), names));
  }

 private:
  const JsonReader& reader_;
  const Json& section_;
  std::string place_;
};

}  // namespace platform
