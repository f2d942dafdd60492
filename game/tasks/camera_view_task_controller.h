#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// A CameraViewTask: the third-person camera holds on `cameraTarget` (the first child) while it
// flies along the waypoints under the second child, with the HUD hidden and the level-complete
// sound over muted music. After the last waypoint it plays the task's animation and advances
// `taskCompleteTime` seconds later.
class CameraViewTaskController : public engine::Component {
 public:
  engine::Handle<engine::GameObject> cameraTarget;
  engine::Handle<engine::GameObject> pathParent;
  std::vector<engine::Handle<engine::GameObject>> paths;
  float speed = 1.0f;
  float taskCompleteTime = 12.0f;
  int32_t currentPath = 0;
  bool taskComplete = false;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  // One step of the camera point toward the current waypoint, turning to face it.
  void Move();
  void TaskComplete();
};

}  // namespace game
