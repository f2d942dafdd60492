/*
 * Drives one enemy round its waypoints by giving orders to its NavMeshAgent. Each check finds the
 * walker, settles whether it is fighting, too far from the player or waiting, and only then deals
 * with the route. heading_ says whether the current order still stands; clearing it makes a later
 * check send the agent to waypoint next_ again.
 */
#include "game/roam/patrol_route.h"

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/fps/character_damage.h"
#include "game/kits/fps/simple_enemy.h"
#include "game/kits/minimap/bl_mini_map.h"

namespace game {
namespace {

// Distance on the ground plane: (0, 5, 0) and (3, 0, 4) are 5 apart, so a waypoint's height does
// not matter.
float Flat(engine::Vector3 a, engine::Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// The player is whatever the minimap follows. Null, for a missing link or an inactive body, counts
// in Update as endlessly far away.
const engine::GameObject* PlayerBody() {
  const GameController* gc = GameController::instance().Get();
  const bl_MiniMap* map = gc != nullptr ? gc->bl_MiniMapScript.Get() : nullptr;
  const engine::GameObject* body = map != nullptr ? map->m_Target.Get() : nullptr;
  return body != nullptr && body->activeInHierarchy() ? body : nullptr;
}

}  // namespace

SimpleEnemy* PatrolRoute::walker() const {
  return walker_.Get();
}

void PatrolRoute::Update() {
  if (waypoints.empty()) return;
  const double now = engine().time().time;
  if (now + engine::kTimeEpsilon < nextCheck_) return;
  nextCheck_ = now + checkInterval;
  SimpleEnemy* enemy = walker_.Get();
  // An enemy queued for destruction may still be found through the handle, so it is ruled out
  // here. next_ is kept, and a replacement carries on to the same waypoint.
  if (enemy == nullptr || enemy->gameObject().destroyQueued()) {
    enemy = GetComponentInChildren<SimpleEnemy>();
    walker_ = engine::Handle<SimpleEnemy>(enemy);
    heading_ = false;
    if (enemy == nullptr) return;
  }
  if (!enemy->gameObject().activeInHierarchy()) return;  // not in play
  const auto* damage = enemy->GetComponent<CharacterDamage>();
  if (damage != nullptr && damage->dead) return;
  auto* agent = enemy->GetComponent<engine::NavMeshAgent>();
  if (agent == nullptr) return;
  const engine::Vector3 at = enemy->transform().position();
  const engine::GameObject* player = PlayerBody();
  const float toPlayer = player != nullptr ? Flat(player->transform().position(), at)
                                           : std::numeric_limits<float>::max();
  if (enemy->noticed) {
    // Returning here leaves the agent untouched for the fight.
    if (toPlayer <= giveUpRange) return;
    enemy->noticed = false;  // the player got away: back to the route
    heading_ = false;
  }
  if (toPlayer > activeRange) {
    // Out of everyone's sight: it stands, and looks for nobody, until the player comes nearer.
    if (heading_) agent->isStopped = true;
    heading_ = false;
    if (enemy->enabled()) enemy->SetEnabled(false);
    return;
  }
  if (!enemy->enabled()) enemy->SetEnabled(true);
  // The range checks above still run during a pause; only the walking waits.
  if (now + engine::kTimeEpsilon < waitUntil_) return;
  const engine::GameObject* point = waypoints[next_ % waypoints.size()].Get();
  // An empty waypoint is skipped without a pause, one per check.
  if (point == nullptr) {
    next_ = (next_ + 1) % waypoints.size();
    return;
  }
  const engine::Vector3 goal = point->transform().position();
  if (Flat(goal, at) <= reachDistance) {
    next_ = (next_ + 1) % waypoints.size();
    heading_ = false;
    waitUntil_ = now + waitTime;
    agent->isStopped = true;
    return;
  }
  if (!heading_) {
    agent->isStopped = false;
    // A refused destination leaves heading_ false, so the next check asks again.
    heading_ = agent->SetDestination(goal);
  }
}

}  // namespace game
