#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/value_event.h"

namespace engine {

class Registry;

// A value between minValue and maxValue (whole numbers only when wholeNumbers is on, rounding
// halves to even). Setting a value that differs from the current one raises onValueChanged with
// the new value; changing the limits re-fits the value the same way.
class Slider : public Selectable {
 public:
  FloatEvent onValueChanged;

  float value() const;
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // The value as a fraction of the range (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetMinValue(float value);
  void SetMaxValue(float value);
  void SetWholeNumbers(bool value);

 private:
  friend void RegisterUiComponents(Registry& registry);
  float Fit(float value) const;
  void Set(float value, bool notify);
  // After a limit changed: fits the value shown before, notifying when it moved.
  void Refit(float before);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;  // as set; read through value(), which fits it to the limits
};

}  // namespace engine
