/*
 * Turns trigger events into one animator bool: stay events set it, exit events clear it, and both
 * go through the same layer filter in Set.
 */
#include "game/player/open_entrance.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "game/gameplay/game_layers.h"

namespace game {

void OpenEntrance::Awake() {
  NameGameLayers();
  m_animator =
      engine::Handle<engine::Animator>(gameObject().GetComponentInParent<engine::Animator>());
}

void OpenEntrance::OnTriggerStay(engine::Collider& other) {
  Set(other, true);
}

void OpenEntrance::OnTriggerExit(engine::Collider& other) {
  // With two characters inside, the first to leave clears the bool, and the next stay event of the
  // other sets it again.
  Set(other, false);
}

void OpenEntrance::Set(engine::Collider& other, bool open) {
  const std::string layer = engine::LayerMask::LayerToName(other.gameObject().layer());
  // Other layers are ignored in both directions, so an object on one of them can neither open nor
  // close the door.
  if (layer != "Player" && layer != "NPCs" && layer != "Animal") return;
  if (engine::Animator* animator = m_animator.Get()) animator->SetBool("ShouldOpen", open);
}

}  // namespace game
