/*
 * Takes hits off an enemy's hit points and runs its death once they are spent. Each hit is
 * recorded before the death check, so the fatal one is traced ahead of the kill. The death then
 * travels up the ancestors to a listener.
 */
#include "game/kits/fps/character_damage.h"

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/common/roam_trace.h"
#include "game/kits/fps/damage_trace.h"
#include "game/kits/fps/enemy_death_listener.h"
#include "game/kits/fps/simple_enemy.h"

namespace game {

void CharacterDamage::ApplyDamage(float amount) {
  ApplyDamage(amount, "unknown");
}

void CharacterDamage::ApplyDamage(float amount, const std::string& from) {
  if (dead) return;
  hitPoints -= amount;
  RecordDamage(from, gameObject().Path(), amount, hitPoints);
  if (hitPoints <= 0.0f) Die(from);
}

void CharacterDamage::Die(const std::string& by) {
  // Set before the handlers run, so a hit dealt from `onDeath` returns at once instead of starting
  // a second death.
  dead = true;
  engine::Debug::Log("Enemy died: " + gameObject().Path());
  RecordKill(gameObject().Path(), by);
  if (auto* ai = GetComponent<SimpleEnemy>()) ai->SetEnabled(false);
  if (auto* agent = GetComponent<engine::NavMeshAgent>()) agent->isStopped = true;
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("Dead", true);
  onDeath.Invoke();
  if (deadReplacement) {
    engine::GameObject& body = engine().Instantiate(*deadReplacement, gameObject().parent());
    body.transform().SetPositionAndRotation(transform().position(), transform().rotation());
    // Reported before Destroy, because the search climbs from this object and hands out a handle
    // to it.
    ReportDeath();
    engine().Destroy(gameObject());
  } else {
    Invoke("ReportDeath", reportDelay);
  }
}

void CharacterDamage::ReportDeath() {
  if (reported_) return;
  reported_ = true;
  engine::GameObject* target = &gameObject();
  if (reportParent && target->parent() != nullptr) target = target->parent();
  // The climb starts above the reported object, so a listener sitting on that object itself is not
  // considered.
  for (engine::GameObject* o = target->parent(); o != nullptr; o = o->parent()) {
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
      if (auto* listener = dynamic_cast<EnemyDeathListener*>(&o->component(i))) {
        listener->RemoveTarget(engine::Handle<engine::GameObject>(target));
        return;
      }
    }
  }
}

}  // namespace game
