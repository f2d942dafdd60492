/*
 * Schedules the ByteBrew start by name; the string must match the registered operation.
 */
#include "game/scene/splash_screen.h"

#include "platform/bytebrew/bytebrew.h"

namespace game {

void SplashScreen::Start() {
  Invoke("InitializeByteBrew", kByteBrewDelaySeconds);
}

void SplashScreen::InitializeByteBrew() {
  platform::ByteBrew::InitializeByteBrew();
}

}  // namespace game
