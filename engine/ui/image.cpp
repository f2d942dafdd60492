/*
 * Setters for an image's fill and sprite that store the new value first, then record a trace entry
 * only if it changed and that trace is enabled.
 */
#include "engine/ui/image.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/trace_number.h"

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
  // Compared in clamped form: a raw 1.5 in the field set to 1 is stored as 1 but not traced.
  const float before = fillAmount();
  fillAmount_ = Clamp01(value);
  if (fillAmount_ == before) return;
  Trace& trace = engine().trace();
  if (trace.enabled("fill")) {
    trace.Record("fill", {{"path", gameObject().Path()}, {"value", TraceFloat(fillAmount_)}});
  }
}

void Image::SetSprite(AssetRef<Sprite> value) {
  if (value == sprite) return;
  sprite = std::move(value);
  Trace& trace = engine().trace();
  if (!trace.enabled("sprite")) return;
  // A cleared sprite has no name to read, so it is traced as null.
  Trace::Fields name = sprite ? Trace::Fields(sprite->name) : Trace::Fields(nullptr);
  trace.Record("sprite", {{"path", gameObject().Path()}, {"sprite", std::move(name)}});
}

}  // namespace engine
