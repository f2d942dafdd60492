#pragma once

#include "engine/core/engine.h"
#include "engine/core/trace.h"
#include "engine/prefs/preferences_store.h"

namespace app {

// The fields of the trace's "prefs" record for one change to the preferences store:
// {"key", "type": "int"|"float"|"string", "value"}, {"key", "deleted": true}, or
// {"all": true, "deleted": true} when every key was deleted.
engine::Trace::Fields PrefsRecord(const engine::PrefsChange& change);

// Writes a "prefs" record to the engine's trace for each change to the engine's store.
void TracePrefs(engine::Engine& engine);

}  // namespace app
