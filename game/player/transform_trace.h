#pragma once

namespace game {

class GameController;

// How often the `transform` trace records are written. With `period` 0 (the default) a subject
// is recorded when it changes: at once when it becomes another object or camera mode, and
// otherwise when it has moved more than `moveThreshold` units or turned more than
// `turnThreshold` degrees since its last record, at most once per `minInterval` seconds. With a
// positive `period` every subject is recorded once per `period` seconds whether it changed or
// not. A negative period writes none.
struct TransformTraceSettings {
  double period = 0.0;
  double minInterval = 0.25;
  float moveThreshold = 0.5f;
  float turnThreshold = 10.0f;
};

// The `transform` records of the gameplay scene: the active player body's position and heading,
// and the active camera's mode and pose.
struct TransformTrace {
  // The running launch's settings (the runner sets them from its options).
  static TransformTraceSettings& Settings();
  // Called late in every frame by the scene's GameController.
  static void Sample(GameController& gc);
};

}  // namespace game
