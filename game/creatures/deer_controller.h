#pragma once

#include <cstdint>
#include <string_view>

#include "engine/animation/known_bool.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
}

namespace game {

// One deer of the herd. Six flags set per deer pick its behaviour, in priority order hit > jump
// > eat > sit > walk > idle; eating and sitting last 6 s each. A walking deer paces forward and
// turns around every 7 s (the first time after 5 s of game time).
class DeerController : public engine::Component {
 public:
  float speed = 1.0f;
  float rotationSpeed = 0.5f;
  float maxRotation = 0.0f;
  float waitTime = 0.0f;
  bool eat = false;
  bool hit = false;
  bool sit = false;
  bool walk = false;
  bool jump = false;
  bool idle = false;
  engine::Handle<engine::Animator> m_Animator;
  float nextTime = 5.0f;

  void Start() override;
  void Update() override;
  engine::Routine StopEating();
  engine::Routine StopSitting();

 private:
  // Every 7 s: asks for an idle moment and, walking, for a half turn from the heading it has.
  void TurnAround(double now);
  void SetWalk(engine::Animator& a);
  void Behave(engine::Animator& a);
  void Move(float dt);

  // Bool parameters known to be true, as this deer last set or read them.
  engine::KnownBool walkSet_;  // "Walk", as this deer set it
  engine::KnownBool eatSeen_;  // "Eat" and "Sit", as this deer read them
  engine::KnownBool sitSeen_;
};

}  // namespace game
