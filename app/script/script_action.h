#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/meta/value.h"

namespace app {

// An argument of a scripted operation call: a value, or the path of an object that is looked up
// when the call is made.
struct ScriptArg {
  engine::Value value;
  std::optional<std::string> objectPath;
};

// One line of an input script: when it is due, which launches it is for, and what it does.
struct ScriptAction {
  enum class Kind {
    Click,
    Call,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    Axis,
    Button,
    Key,
    Focus,
    Connectivity,
    Quit,
  };

  Kind kind = Kind::Quit;
  int line = 0;               // in the script file, for messages
  std::optional<int> launch;  // 1-based; none: every launch
  bool byFrame = false;       // due at `frame` rather than at `time`
  double time = 0.0;          // unscaled seconds since launch
  int64_t frame = 0;

  std::string target;     // Click, Call: object path; Axis, Button: name
  std::string component;  // Call: component type name
  std::string operation;  // Call: operation name
  std::vector<ScriptArg> args;
  int finger = 0;  // touches
  float x = 0.0f;  // TouchDown, TouchMove
  float y = 0.0f;
  float value = 0.0f;  // Axis
  bool on = false;     // Button, Key: down; Focus: regained; Connectivity: on
  engine::KeyCode key = engine::KeyCode::None;
};

}  // namespace app
