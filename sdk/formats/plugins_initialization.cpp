/*
 * Keeps one set of plug-in flags for the launch in the engine's state, so the static notification
 * can reach it without an object.
 */
#include "sdk/formats/plugins_initialization.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace sdk {

PluginsInitialization& PluginsInitialization::Current() {
  return engine::Engine::Current().State<PluginsInitialization>();
}

void PluginsInitialization::OnPluginsInitialized() {
  Current().isPluginInitialized = true;
  engine::Debug::Log("Plugins Initialized Successfully.....!!!");
}

}  // namespace sdk
