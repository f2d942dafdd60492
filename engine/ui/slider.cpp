/*
 * Fits a slider's value to its limits both when it is stored and when it is read, and raises the
 * event when the fitted value changes.
 */
#include "engine/ui/slider.h"

#include <cmath>

namespace engine {
namespace {

float RoundHalfToEven(float v) {
  const float r = std::round(v);
  // 2.5 halves to 1.25, rounds to 1 and gives 2; 3.5 gives 4.
  if (std::fabs(v - std::trunc(v)) == 0.5f) return 2.0f * std::round(v * 0.5f);
  return r;
}

}  // namespace

float Slider::Fit(float v) const {
  // NaN compares false with both limits and would pass through the clamp.
  if (std::isnan(v)) v = minValue_;
  if (v < minValue_) {
    v = minValue_;
  } else if (v > maxValue_) {
    v = maxValue_;
  }
  return wholeNumbers_ ? RoundHalfToEven(v) : v;
}

float Slider::value() const {
  return Fit(value_);
}

void Slider::Set(float v, bool notify) {
  const float fitted = Fit(v);
  if (fitted == value()) {
    // The raw value may lie outside the limits: a stored 5 reads as 1 under maximum 1, so setting
    // 1 stores it silently.
    value_ = fitted;
    return;
  }
  value_ = fitted;
  if (notify) onValueChanged.Invoke(fitted);
}

float Slider::normalizedValue() const {
  const float range = maxValue_ - minValue_;
  return range == 0.0f ? 0.0f : (value() - minValue_) / range;
}

void Slider::SetNormalizedValue(float fraction) {
  SetValue(minValue_ + (maxValue_ - minValue_) * fraction);
}

void Slider::Refit(float before) {
  value_ = Fit(before);
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  // Read before the limit moves; afterwards value() would already be fitted and Refit would see no
  // change.
  const float before = value();
  minValue_ = v;
  Refit(before);
}

void Slider::SetMaxValue(float v) {
  const float before = value();
  maxValue_ = v;
  Refit(before);
}

void Slider::SetWholeNumbers(bool v) {
  const float before = value();
  wholeNumbers_ = v;
  Refit(before);
}

}  // namespace engine
