/*
 * Fetches the launch's shared settings from the current engine's state.
 */
#include "sdk/kavaro/service_settings.h"

#include "engine/core/engine.h"

namespace sdk {

ServiceSettings& ServiceSettings::Current() {
  return engine::Engine::Current().State<ServiceSettings>();
}

}  // namespace sdk
