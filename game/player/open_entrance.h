#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
}

namespace game {

// An automatic door's trigger: while a collider on layer "Player", "NPCs" or "Animal" stays in
// it, the door's animation controller (found among the trigger's ancestors) gets the bool
// "ShouldOpen" true; when such a collider leaves, false.
class OpenEntrance : public engine::Component {
 public:
  engine::Handle<engine::Animator> m_animator;

  void Awake() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Set(engine::Collider& other, bool open);
};

}  // namespace game
