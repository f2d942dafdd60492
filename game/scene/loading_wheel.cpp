/*
 * Turns the wheel by a fixed step per frame, whatever the frame time: 60 frames at -2 make -120
 * degrees.
 */
#include "game/scene/loading_wheel.h"

#include "engine/core/transform.h"
#include "engine/math/vector.h"

namespace game {

void LoadingWheel::Update() {
  engine::GameObject* wheel = loadingWheel ? loadingWheel.Get() : &gameObject();
  wheel->transform().Rotate(engine::Vector3(0.0f, 0.0f, speed), engine::Space::Self);
}

}  // namespace game
