/*
 * Keeps a queue of reported deaths, each with the time its copy falls due, and works through it
 * once per frame. RemoveTarget appends an entry, and Update passes the ones that are due to
 * Respawn, whose result decides whether the entry leaves the queue or waits for another try.
 * Respawn settles on a point through Hidden before it destroys or creates anything, so a failed
 * try leaves the scene as it was.
 */
#include "game/roam/respawner.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/rendering/camera.h"
#include "game/common/roam_trace.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/fps/character_damage.h"
#include "game/player/player_controller.h"

namespace game {
namespace {

constexpr double kRetrySeconds = 1.0;

// The player's body, or null when there is no rig in play.
const engine::GameObject* PlayerBody() {
  PlayerController* rig = CurrentRig();
  return rig != nullptr ? rig->activeBody() : nullptr;
}

}  // namespace

// An empty handle is ignored. Reports are not merged: two for the same slot queue two entries.
void Respawner::RemoveTarget(engine::Handle<engine::GameObject> destroyedTarget) {
  if (!destroyedTarget) return;
  due_.push_back({destroyedTarget, engine().time().time + respawnDelay});
}

bool Respawner::Hidden(engine::Vector3 point) const {
  const engine::GameObject* body = PlayerBody();
  if (body == nullptr) return true;
  const engine::Vector3 from = body->transform().position();
  // Height is left out, so a point straight above the body counts as distance 0.
  const float distance = std::hypot(point.x - from.x, point.z - from.z);
  if (distance < hiddenDistance) return false;
  if (distance >= farDistance) return true;
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return true;
  const engine::Vector3 eye = camera->transform().position();
  engine::Vector3 to = point - eye;
  to.y = 0.0f;
  engine::Vector3 forward = camera->transform().forward();
  forward.y = 0.0f;
  const float lengths = glm::length(to) * glm::length(forward);
  // With the point straight above or below the camera, or the camera looking straight up or down,
  // there is no horizontal angle to measure; the point counts as seen.
  if (lengths < 1e-6f) return false;
  const float cosine = glm::dot(to, forward) / lengths;
  // A smaller cosine means a wider angle. With viewAngle 60 the limit is 0.5: a point 90 degrees
  // off gives 0 and is hidden, one 45 degrees off gives about 0.71 and is not.
  return cosine < std::cos(glm::radians(viewAngle));
}

void Respawner::Update() {
  if (due_.empty()) return;
  const double now = engine().time().time;
  // The index moves on only past entries that stay, because erasing shifts the next entry into
  // position i.
  for (std::size_t i = 0; i < due_.size();) {
    Due& due = due_[i];
    if (now + engine::kTimeEpsilon < due.at) {
      ++i;
      continue;
    }
    if (!due.target) {  // the slot itself is gone: nothing to refill
      due_.erase(due_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!Respawn(due)) {
      due.at = now + kRetrySeconds;
      ++i;
      continue;
    }
    due_.erase(due_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool Respawner::Respawn(const Due& due) {
  if (!prefab) {
    engine::Debug::LogWarning("Respawner: no template on " + gameObject().Path());
    return true;  // nothing can come back: the death is dropped
  }
  const engine::GameObject* point = nullptr;
  // With no spawn points the loop body never runs, so the modulo never divides by zero and the
  // entry is retried.
  for (std::size_t tried = 0; tried < spawnPoints.size() && point == nullptr; ++tried) {
    const std::size_t index = (nextPoint_ + tried) % spawnPoints.size();
    const engine::GameObject* candidate = spawnPoints[index].Get();
    if (candidate != nullptr && Hidden(candidate->transform().position())) {
      point = candidate;
      // This may equal the size of the list; the modulo above wraps it at the next search.
      nextPoint_ = index + 1;
    }
  }
  if (point == nullptr) return false;
  engine::GameObject& target = *due.target;
  // The dead one reported its slot (its parent) or itself.
  engine::GameObject* parent = &target;
  // A target with its own CharacterDamage is the enemy itself and cannot be the copy's parent,
  // since it is destroyed here. Otherwise the target is a slot, which stays, and only the dead
  // bodies below it go.
  if (target.GetComponent<CharacterDamage>() != nullptr) {
    parent = &gameObject();
    engine().Destroy(target);
  } else {
    for (auto* body : target.GetComponentsInChildren<CharacterDamage>(true)) {
      if (body->dead) engine().Destroy(body->gameObject());
    }
  }
  engine::GameObject& copy = engine().Instantiate(*prefab, parent);
  const engine::Vector3 at = point->transform().position();
  copy.transform().SetPositionAndRotation(at, point->transform().rotation());
  if (auto* agent = copy.GetComponent<engine::NavMeshAgent>()) agent->Warp(at);
  engine::Debug::Log("Respawned " + copy.Path() + " at " + point->Path());
  RecordRespawn(copy.Path(), prefab->name, at);
  return true;
}

}  // namespace game
