/*
 * Resolves the input facade to the current engine's InputSystem state.
 */
#include "engine/input/input.h"

#include "engine/core/engine.h"

namespace engine {

InputSystem& Input::system() {
  return Engine::Current().State<InputSystem>();
}

}  // namespace engine
