/*
 * Drives an enemy through a chain of early returns each frame: find the player, notice once,
 * chase, then attack. Chasing and attacking have separate due times, both starting at 0, so the
 * first of each is not held back. A swing is ended by a delayed EndSwing call or, if the component
 * is disabled first, by OnDisable.
 */
#include "game/kits/fps/simple_enemy.h"

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/math/quat.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/minimap/bl_mini_map.h"

namespace game {
namespace {

engine::GameObject* PlayerBody() {
  GameController* gc = GameController::instance().Get();
  bl_MiniMap* map = gc != nullptr ? gc->bl_MiniMapScript.Get() : nullptr;
  engine::GameObject* body = map != nullptr ? map->m_Target.Get() : nullptr;
  return body != nullptr && body->activeInHierarchy() ? body : nullptr;
}

}  // namespace

void SimpleEnemy::Update() {
  engine::GameObject* player = PlayerBody();
  if (player == nullptr) return;
  const engine::Vector3 me = transform().position();
  const engine::Vector3 there = player->transform().position();
  engine::Vector3 flat = there - me;
  // Dropping the height measures range on the ground plane and keeps the facing level: a player 3
  // units away and 4 up counts as 3 away.
  flat.y = 0.0f;
  const float distance = glm::length(flat);
  // Nothing here clears the flag again, so the chase goes on beyond noticeRange.
  if (!noticed) {
    if (distance > noticeRange) return;
    noticed = true;
    engine::Debug::Log("Enemy noticed the player: " + gameObject().Path());
  }
  const double now = engine().time().time;
  auto* agent = agent_.Get(*this);
  if (distance > attackRange) {
    if (agent != nullptr && now + engine::kTimeEpsilon >= nextRepath_) {
      agent->isStopped = false;
      agent->SetDestination(there);
      nextRepath_ = now + repathInterval;
    }
    return;
  }
  if (agent != nullptr) agent->isStopped = true;
  if (distance > 1e-4f) {
    transform().SetRotation(engine::Quat::LookRotation(flat));
  }
  if (now + engine::kTimeEpsilon < nextAttack_) return;
  // With the defaults, a swing at 10.0 s puts the weapon away at 10.3 and the next is due at 11.5.
  nextAttack_ = now + attackInterval;
  if (weapon) {
    weapon->SetActive(true);
    Invoke("EndSwing", swingTime);
  }
}

void SimpleEnemy::OnDisable() {
  EndSwing();
}

void SimpleEnemy::EndSwing() {
  if (weapon && weapon->activeSelf()) weapon->SetActive(false);
}

}  // namespace game
