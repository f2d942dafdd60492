/*
 * Sends one hit to the current engine's trace, and builds no record while tracing is off.
 */
#include "game/kits/fps/damage_trace.h"

#include "engine/core/engine.h"

namespace game {

void RecordDamage(const std::string& from, const std::string& to, float amount, float left) {
  engine::Trace& trace = engine::Engine::Current().trace();
  if (!trace.enabled()) return;
  trace.Record("damage", {{"from", from}, {"to", to}, {"amount", amount}, {"left", left}});
}

}  // namespace game
