/*
 * Gives game code static access to touches, axes, buttons, keys and the mouse. The struct holds no
 * state: each call looks up the InputSystem of the engine current at that moment and forwards to
 * it, so the same call can answer differently once another engine is current.
 */
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector.h"

namespace engine {

// The game's view of the input of the engine running on this thread (see InputSystem; the mouse
// mirrors the first touch).
struct Input {
  static InputSystem& system() { return Engine::Current().State<InputSystem>(); }

  static int touchCount() { return system().touchCount(); }
  // Throws std::out_of_range for an index outside 0 to touchCount() - 1.
  static Touch GetTouch(int index) { return system().GetTouch(index); }
  static std::vector<Touch> touches() { return system().touches(); }
  static bool multiTouchEnabled() { return system().multiTouchEnabled(); }
  static void SetMultiTouchEnabled(bool value) { system().SetMultiTouchEnabled(value); }

  static float GetAxis(std::string_view name) { return system().GetAxis(name); }
  static float GetAxisRaw(std::string_view name) { return system().GetAxisRaw(name); }
  static bool GetButton(std::string_view name) { return system().GetButton(name); }
  static bool GetButtonDown(std::string_view name) { return system().GetButtonDown(name); }
  static bool GetButtonUp(std::string_view name) { return system().GetButtonUp(name); }
  // Mouse0 to Mouse2 are answered by the mouse button queries, so a first touch also counts as
  // Mouse0.
  static bool GetKey(KeyCode key) { return system().GetKey(key); }
  static bool GetKeyDown(KeyCode key) { return system().GetKeyDown(key); }
  static bool GetKeyUp(KeyCode key) { return system().GetKeyUp(key); }

  // The z component is 0.
  static Vector3 mousePosition() { return system().mousePosition(); }
  // Buttons other than 0, 1 and 2 read as false.
  static bool GetMouseButton(int button) { return system().GetMouseButton(button); }
  static bool GetMouseButtonDown(int button) { return system().GetMouseButtonDown(button); }
  static bool GetMouseButtonUp(int button) { return system().GetMouseButtonUp(button); }
  static bool anyKey() { return system().anyKey(); }
  static bool anyKeyDown() { return system().anyKeyDown(); }
};

}  // namespace engine
