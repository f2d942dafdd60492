/*
 * Reads a trait's distribution from checked JSON and draws from it. Number and Choice both go
 * through Read, which validates the form and fills in the fields that its kind needs. Afterwards
 * Draw gives a number and Pick gives a stored JSON value, both taking their randomness from the
 * caller's stream. Bad input is refused while reading, so drawing has no error path of its own.
 */
#include "app/sim/distribution.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace app::sim {

namespace {

// Caps the redraws of a normal, so that a draw always ends.
constexpr int kNormalTries = 64;

}  // namespace

// The value goes into both a_ and values_, so Draw and Pick give the same result.
Distribution Distribution::Fixed(double v) {
  Distribution d;
  d.kind_ = Kind::Fixed;
  d.a_ = v;
  d.values_.push_back(v);
  return d;
}

Distribution Distribution::Number(const CheckedJson& in, const nlohmann::json& j,
                                  const std::string& place, double min, double max, bool whole) {
  return Read(in, j, place, true, min, max, whole);
}

Distribution Distribution::Read(const CheckedJson& in, const nlohmann::json& j,
                                const std::string& place, bool numeric, double min, double max,
                                bool whole) {
  using Key = CheckedJson;
  const std::string range =
      fmt::format("from {} to {}", CheckedJson::Shown(min), CheckedJson::Shown(max));
  // For whole traits the limits are cast to int, so min and max must fit in one.
  auto number = [&](const nlohmann::json& v, const std::string& at) {
    if (whole)
      return static_cast<double>(in.Integer(v, at, static_cast<int>(min), static_cast<int>(max)));
    return in.Number(v, at, min, max);
  };
  Distribution d;
  d.whole_ = whole;
  // A choice's bare object (a device) is its fixed value unless it is a distribution's form.
  const bool form = j.is_object() && j.size() == 1 &&
                    (j.contains("fixed") || j.contains("uniform") || j.contains("normal") ||
                     j.contains("categorical"));
  // A choice takes anything that is not a recognised form as its fixed value, so {"fixed": 1, "x":
  // 2} is itself the value. A numeric trait takes only non-objects here; every object goes on to
  // the form checks.
  if (!j.is_object() || (!numeric && !form)) {
    if (numeric) {
      d.a_ = number(j, place);
      d.values_.push_back(d.a_);
    } else {
      d.values_.push_back(j);
    }
    return d;
  }
  // Only numeric traits can fail here, since a choice got this far by having exactly one key. The
  // test also refuses {}, for which begin() below would have no element.
  if (j.size() != 1) {
    in.Fail(place, "one of \"fixed\", \"uniform\", \"normal\", \"categorical\"" +
                       std::string(numeric ? " or a number " + range : ""));
  }
  const std::string kind = j.begin().key();
  const nlohmann::json& body = j.begin().value();
  const std::string at = Key::Key(place, kind);
  if (kind == "fixed") {
    if (numeric) {
      d.a_ = number(body, at);
      d.values_.push_back(d.a_);
    } else {
      d.values_.push_back(body);
    }
  } else if ((kind == "uniform" || kind == "normal") && numeric) {
    if (kind == "uniform") {
      in.ExpectObject(body, at, {"min", "max"});
    } else {
      in.ExpectObject(body, at, {"mean", "sd", "min", "max"});
    }
    // ExpectObject refuses unknown keys but doesn't require the known ones. Indexing a const JSON
    // object with a missing key is undefined, so presence is tested first.
    for (const char* k : {"min", "max"}) {
      if (!body.contains(k)) in.Fail(at, fmt::format("the key \"{}\"", k));
    }
    d.a_ = number(body["min"], Key::Key(at, "min"));
    d.b_ = number(body["max"], Key::Key(at, "max"));
    if (d.a_ > d.b_) {
      in.Fail(Key::Key(at, "max"), fmt::format("max at least min ({}), got {}",
                                               CheckedJson::Shown(d.a_), CheckedJson::Shown(d.b_)));
    }
    d.kind_ = Kind::Uniform;
    if (kind == "normal") {
      d.kind_ = Kind::Normal;
      for (const char* k : {"mean", "sd"}) {
        if (!body.contains(k)) in.Fail(at, fmt::format("the key \"{}\"", k));
      }
      // The mean may lie outside the trait's own range; only the bounds are held to it.
      d.mean_ = in.Number(body["mean"], Key::Key(at, "mean"), -1e12, 1e12);
      d.sd_ = in.Number(body["sd"], Key::Key(at, "sd"), 0.0, 1e12);
      // Bounds far from the mean would make the redraws fail: at least a little of the curve
      // must lie inside them.
      const double lo = (d.a_ - d.mean_) / std::max(d.sd_, 1e-300);
      // The floor of 1e-300 avoids dividing by zero when sd is 0, a case decided below without lo
      // and hi. With mean 2 and sd 0.5, bounds 1 to 4 give lo = -2 and hi = 4 and pass, while
      // bounds 4 to 5 give lo = 4 and are refused.
      const double hi = (d.b_ - d.mean_) / std::max(d.sd_, 1e-300);
      const bool inside =
          d.sd_ == 0.0 ? (d.mean_ >= d.a_ && d.mean_ <= d.b_) : (hi > -3.0 && lo < 3.0);
      if (!inside) {
        in.Fail(at, fmt::format("bounds min {} and max {} within three sd of the mean {}",
                                CheckedJson::Shown(d.a_), CheckedJson::Shown(d.b_),
                                CheckedJson::Shown(d.mean_)));
      }
    }
  } else if (kind == "categorical") {
    if (!body.is_array() || body.empty())
      in.Fail(at, "a non-empty array of {\"value\", \"weight\"}");
    double sum = 0.0;
    for (std::size_t i = 0; i < body.size(); ++i) {
      const std::string item = Key::Index(at, i);
      in.ExpectObject(body[i], item, {"value", "weight"});
      if (!body[i].contains("value")) in.Fail(item, "the key \"value\"");
      if (!body[i].contains("weight")) in.Fail(item, "the key \"weight\"");
      const double w = in.Number(body[i]["weight"], Key::Key(item, "weight"), 0.0, 1e12);
      if (numeric) {
        d.values_.push_back(number(body[i]["value"], Key::Key(item, "value")));
      } else {
        d.values_.push_back(body[i]["value"]);
      }
      sum += w;
      // Running totals, one per value: weights 1, 0, 3 are stored as 1, 1, 4.
      d.cumulative_.push_back(sum);
    }
    // No weight is negative, so a zero sum means that all are zero and Pick would have nothing to
    // choose.
    if (!(sum > 0.0)) in.Fail(at, "weights that sum to more than 0, got 0");
    d.kind_ = Kind::Categorical;
  } else {
    // Reached by an unknown form name, and by a numeric-only form such as "uniform" given for a
    // choice.
    in.Fail(at,
            numeric ? "one of \"fixed\", \"uniform\", \"normal\", \"categorical\""
                    : "one of \"fixed\", \"categorical\"",
            true);
  }
  return d;
}

// Meant for numeric traits: a fixed choice leaves a_ at 0, and its value comes from Pick.
double Distribution::Draw(DrawStream& s) const {
  double v = a_;
  switch (kind_) {
    case Kind::Fixed:
      return a_;
    case Kind::Uniform:
      v = s.Uniform(a_, b_);
      break;
    case Kind::Normal: {
      // The fallback if every try misses the bounds: the mean, or the bound nearest to it.
      v = std::clamp(mean_, a_, b_);
      for (int i = 0; i < kNormalTries; ++i) {
        const double x = mean_ + sd_ * s.Normal();
        if (x >= a_ && x <= b_) {
          v = x;
          break;
        }
      }
      break;
    }
    case Kind::Categorical:
      return Pick(s).get<double>();
  }
  // Rounds half up, so 2.6 becomes 3. The bounds of a whole trait were read as whole numbers, so
  // clamping keeps the result whole. Fixed and categorical values returned earlier, having been
  // checked when read.
  if (whole_) v = std::clamp(std::floor(v + 0.5), a_, b_);
  return v;
}

const nlohmann::json& Distribution::Pick(DrawStream& s) const {
  if (kind_ != Kind::Categorical) return values_.front();
  const double x = s.Uniform() * cumulative_.back();
  // Finds the first total above x. With totals 1, 1, 4, an x of 0.5 picks index 0 and an x of 1
  // picks index 2; the value of weight 0 is passed over. The min below keeps the index valid
  // should x reach the full sum.
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), x);
  const auto i =
      std::min<std::size_t>(static_cast<std::size_t>(it - cumulative_.begin()), values_.size() - 1);
  return values_[i];
}

}  // namespace app::sim
