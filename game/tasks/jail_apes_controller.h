#pragma once

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

class PlayerController;

// A caged ape. Once its jail is open (`isLockOpen`) it follows the player's active body over the
// navigation mesh, re-aiming and re-animating every 2 s of game time, and drives its walk
// animation ("Forward", "Turn", "OnGround", "JumpLeg") from its agent's desired velocity.
class JailApesController : public engine::Component {
 public:
  static constexpr float kFollowInterval = 2.0f;
  static constexpr float k_Half = 0.5f;

  engine::Handle<engine::GameObject> _player;
  engine::Handle<PlayerController> _playerController;
  bool isLockOpen = false;
  engine::Vector3 prevTargetPosition{0.0f};
  engine::Handle<engine::Rigidbody> m_Rigidbody;
  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::CapsuleCollider> m_Capsule;
  float m_TurnAmount = 0.0f;
  float m_ForwardAmount = 0.0f;
  engine::Vector3 m_GroundNormal{0.0f};
  bool m_IsGrounded = true;
  float m_RunCycleLegOffset = 0.2f;
  float m_AnimSpeedMultiplier = 1.0f;
  float m_CapsuleHeight = 0.0f;
  engine::Vector3 m_CapsuleCenter{0.0f};
  float m_GroundCheckDistance = 0.1f;
  float m_OrigGroundCheckDistance = 0.1f;

  void Start() override;
  void Update() override;
  engine::Routine FollowEnemyAI();
  void MoveTowardsPlayer();
  void UpdateAnimator(engine::Vector3 move);
  // Where the agent wants to go now: toward its next corner at its speed; zero without a path.
  engine::Vector3 desiredVelocity() const;
};

}  // namespace game
