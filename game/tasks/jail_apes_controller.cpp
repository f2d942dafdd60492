/*
 * Runs a freed ape from one endless coroutine that Start launches: on each pass, while isLockOpen
 * is set, the followed body's position goes to the navigation agent, and the agent's desired
 * velocity is turned into animator parameters. Start caches the component handles; the other
 * methods fetch them again with Get() and test for null, so an ape that lacks a component skips
 * just the part that needs it. Update works apart from this loop and only holds the animated child
 * in place.
 */
#include "game/tasks/jail_apes_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/math/vec3.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/fps/fps_player.h"
#include "game/player/player_controller.h"

namespace game {
namespace {

float LengthOf(const engine::Vector3& v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The transform the apes follow: the first-person player when that body is in play, otherwise
// the third-person body.
engine::GameObject* FollowTarget(const PlayerController& rig) {
  engine::GameObject* fp = rig.firstPersonPlayer.Get();
  if (fp != nullptr && fp->activeInHierarchy()) {
    auto* player = fp->GetComponentInChildren<FPSPlayer>(true);
    return player ? &player->gameObject() : fp;
  }
  return rig.thirdPersonPlayer.Get();
}

}  // namespace

void JailApesController::Start() {
  if (GameController* gc = GameController::instance().Get()) {
    _playerController = gc->m_playerController;
    if (PlayerController* rig = _playerController.Get()) {
      _player = engine::Handle<engine::GameObject>(&rig->gameObject());
    }
  }
  if (auto* a = GetComponent<engine::NavMeshAgent>()) {
    a->SetEnabled(true);
    agent = engine::Handle<engine::NavMeshAgent>(a);
  }
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    m_Rigidbody = engine::Handle<engine::Rigidbody>(body);
  }
  if (auto* a = GetComponentInChildren<engine::Animator>()) {
    animator = engine::Handle<engine::Animator>(a);
  }
  if (auto* capsule = GetComponent<engine::CapsuleCollider>()) {
    m_Capsule = engine::Handle<engine::CapsuleCollider>(capsule);
    m_CapsuleHeight = capsule->height;
    m_CapsuleCenter = capsule->center;
  }
  m_OrigGroundCheckDistance = m_GroundCheckDistance;
  StartCoroutine(FollowEnemyAI());
}

void JailApesController::Update() {
  // The animated body stays on the ape's root while the agent moves the root.
  engine::Animator* a = animator.Get();
  // An animator on the ape's own object has to be left alone, because zeroing that local transform
  // would throw the whole ape back to its parent's origin.
  if (a == nullptr || &a->gameObject() == &gameObject()) return;
  a->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  a->transform().SetLocalRotation({1.0f, 0.0f, 0.0f, 0.0f});
}

engine::Vector3 JailApesController::desiredVelocity() const {
  const engine::NavMeshAgent* a = agent.Get();
  if (a == nullptr || !a->hasPath() || a->isStopped) return engine::Vector3(0.0f);
  engine::Vector3 to = a->steeringTarget() - a->nextPosition();
  const float length = LengthOf(to);
  // Guards the division below when the agent already stands on its steering target.
  if (length < 1e-5f) return engine::Vector3(0.0f);
  // Keeps the direction and sets the length to the agent's speed: an offset of (3, 0, 4) has
  // length 5, so at speed 2 the result is (1.2, 0, 1.6).
  return to * (a->speed / length);
}

engine::Routine JailApesController::FollowEnemyAI() {
  while (true) {
    if (isLockOpen) {
      MoveTowardsPlayer();
      UpdateAnimator(desiredVelocity());
    }
    if (engine::Rigidbody* body = m_Rigidbody.Get()) {
      // A desired speed below 1 locks the body's rotation. That includes an ape without a path,
      // whose desired velocity is zero.
      body->freezeRotation = LengthOf(desiredVelocity()) < 1.0f;
    }
    co_await engine::WaitForSeconds(kFollowInterval);
  }
}

void JailApesController::MoveTowardsPlayer() {
  PlayerController* rig = _playerController.Get();
  engine::GameObject* target = rig ? FollowTarget(*rig) : nullptr;
  engine::NavMeshAgent* a = agent.Get();
  if (target == nullptr || a == nullptr) return;
  const engine::Vector3 position = target->transform().position();
  const engine::Vector3 d = position - prevTargetPosition;
  // Squared distance, so the limit is a move of 1e-5 units. A target that stands still doesn't
  // cause a new path request.
  if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) return;
  // Stored only along with a new destination, so very small moves add up until they pass the
  // limit.
  prevTargetPosition = position;
  a->SetDestination(position);
}

void JailApesController::UpdateAnimator(engine::Vector3 move) {
  const float length = LengthOf(move);
  // Only shortens: a longer vector becomes a unit vector, while a slower one keeps its length and
  // gives a weaker forward value.
  if (length > 1.0f) move = length < 1e-5f ? engine::Vector3(0.0f) : move / length;
  move = transform().InverseTransformDirection(move);
  const float n = LengthOf(m_GroundNormal);
  // The default zero normal skips this step. Otherwise the part of the move along the normal is
  // removed: with normal (0, 1, 0), a move of (0.6, 0.5, 0.8) becomes (0.6, 0, 0.8).
  if (n > 0.0f) {
    const engine::Vector3 normal = m_GroundNormal / n;
    move -= normal * (move.x * normal.x + move.y * normal.y + move.z * normal.z);
  }
  // Angle in radians from local forward: (0.6, 0, 0.8) gives about 0.64, and a zero move gives 0.
  m_TurnAmount = std::atan2(move.x, move.z);
  m_ForwardAmount = move.z;
  engine::Animator* a = animator.Get();
  if (a == nullptr) return;
  const float dt = engine().time().deltaTime;
  a->SetFloat("Forward", m_ForwardAmount, 0.1f, dt);
  a->SetFloat("Turn", m_TurnAmount, 0.1f, dt);
  a->SetBool("OnGround", m_IsGrounded);
  // Keeps the fraction of the looping time: 3.9 plus an offset of 0.2 wraps to 0.1. fmod keeps the
  // sign of its input, so the next statement lifts a negative result into 0..1.
  const float cycle =
      std::fmod(a->GetCurrentAnimatorStateInfo(0).normalizedTime + m_RunCycleLegOffset, 1.0f);
  const float runCycle = cycle < 0.0f ? cycle + 1.0f : cycle;
  if (m_IsGrounded) a->SetFloat("JumpLeg", runCycle < k_Half ? m_ForwardAmount : -m_ForwardAmount);
  a->speed = (m_IsGrounded && LengthOf(move) > 0.0f) ? m_AnimSpeedMultiplier : 1.0f;
}

}  // namespace game
