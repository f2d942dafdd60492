#include "engine/ui/image.h"

namespace engine {
namespace {

float Clamp01(float v) {
  if (!(v > 0.0f)) return 0.0f;  // NaN reads as empty too
  return v > 1.0f ? 1.0f : v;
}

}  // namespace

float Image::fillAmount() const {
  return Clamp01(fillAmount_);
}

void Image::SetFillAmount(float value) {
  fillAmount_ = Clamp01(value);
}

}  // namespace engine
