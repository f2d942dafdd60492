/*
 * Replaces a label's string only when it differs, recording the change with the object's path
 * while tracing is on.
 */
#include "engine/ui/text.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

void Text::SetText(std::string_view value) {
  if (value == text) return;
  text.assign(value);
  Trace& trace = engine().trace();
  if (trace.enabled("text")) trace.Record("text", {{"path", gameObject().Path()}, {"text", text}});
}

}  // namespace engine
