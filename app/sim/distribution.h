#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sim/checked_json.h"
#include "app/sim/draw_stream.h"

namespace app::sim {

// How one trait is spread over the players, as a population file writes it:
//   3                                                   fixed (a bare value)
//   {"fixed": 3}
//   {"uniform": {"min": 1, "max": 5}}
//   {"normal": {"mean": 2, "sd": 0.5, "min": 1, "max": 4}}   redrawn until inside the bounds
//   {"categorical": [{"value": V, "weight": W}, ...]}        V of any JSON shape
class Distribution {
 public:
  enum class Kind { Fixed, Uniform, Normal, Categorical };

  // A numeric trait: every value it can give lies in [min, max] (and is whole when `whole`).
  static Distribution Number(const CheckedJson& in, const nlohmann::json& j,
                             const std::string& place, double min, double max, bool whole = false);
  // A choice among values; `check` is called on each value (with its place) to refuse bad ones.
  template <class Check>
  static Distribution Choice(const CheckedJson& in, const nlohmann::json& j,
                             const std::string& place, Check check);
  static Distribution Fixed(double v);

  Kind kind() const { return kind_; }
  // A numeric draw.
  double Draw(DrawStream& s) const;
  // A categorical draw (a fixed choice gives its value).
  const nlohmann::json& Pick(DrawStream& s) const;
  // Its values, for a choice.
  const std::vector<nlohmann::json>& values() const { return values_; }

 private:
  static Distribution Read(const CheckedJson& in, const nlohmann::json& j, const std::string& place,
                           bool numeric, double min, double max, bool whole);

  Kind kind_ = Kind::Fixed;
  double a_ = 0.0, b_ = 0.0;      // fixed value; uniform and normal bounds
  double mean_ = 0.0, sd_ = 0.0;  // normal
  bool whole_ = false;            // numeric draws round to whole numbers
  std::vector<nlohmann::json> values_;
  std::vector<double> cumulative_;  // categorical weights, summed
};

template <class Check>
Distribution Distribution::Choice(const CheckedJson& in, const nlohmann::json& j,
                                  const std::string& place, Check check) {
  Distribution d = Read(in, j, place, false, 0.0, 0.0, false);
  for (std::size_t i = 0; i < d.values_.size(); ++i) {
    check(d.values_[i],
          d.kind_ == Kind::Categorical
              ? CheckedJson::Key(CheckedJson::Index(CheckedJson::Key(place, "categorical"), i),
                                 "value")
              : (j.is_object() ? CheckedJson::Key(place, "fixed") : place));
  }
  return d;
}

}  // namespace app::sim
