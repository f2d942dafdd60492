/*
 * Counts initialisation calls in the ByteBrewRecord of the current engine's state and keeps the
 * real time of the latest one. The record is updated on every call, the trace only while it is
 * enabled.
 */
#include "platform/bytebrew/bytebrew.h"

#include "engine/core/engine.h"
#include "engine/core/trace.h"

namespace platform {

ByteBrewRecord& ByteBrew::record() {
  return engine::Engine::Current().State<ByteBrewRecord>();
}

void ByteBrew::InitializeByteBrew() {
  engine::Engine& e = engine::Engine::Current();
  ByteBrewRecord& r = e.State<ByteBrewRecord>();
  ++r.initializeCalls;
  r.lastInitializeTime = e.time().realtimeSinceStartup;
  if (e.trace().enabled()) {
    e.trace().Record("analytics", {{"service", "ByteBrew"},
                                   {"name", "InitializeByteBrew"},
                                   {"params", engine::Trace::Fields::array()}});
  }
}

}  // namespace platform
