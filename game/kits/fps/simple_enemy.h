#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/common/sibling_component.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

// A plain enemy of the combat kit: it notices the player's active body (the minimap's tracked
// target) within `noticeRange`, walks toward it over the navigation mesh with its NavMeshAgent
// (re-aiming every `repathInterval` seconds), and within `attackRange` stops and attacks every
// `attackInterval` seconds by bringing out `weapon` (a trigger tagged "Baton" that the player's
// trigger handler answers) for `swingTime` seconds.
class SimpleEnemy : public engine::Component {
 public:
  float noticeRange = 20.0f;
  float attackRange = 1.8f;
  float attackInterval = 1.5f;
  float swingTime = 0.3f;
  float repathInterval = 0.5f;
  engine::Handle<engine::GameObject> weapon;
  bool noticed = false;

  void Update() override;
  void OnDisable() override;
  void EndSwing();

 private:
  double nextRepath_ = 0.0;
  double nextAttack_ = 0.0;
  SiblingComponent<engine::NavMeshAgent> agent_;
};

}  // namespace game
