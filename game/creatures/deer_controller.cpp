#include "game/creatures/deer_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"

namespace game {

void DeerController::Start() {
  m_Animator = engine::Handle<engine::Animator>(GetComponent<engine::Animator>());
  if (!m_Animator)
    engine::Debug::LogWarning("DeerController: no animation controller on " + gameObject().Path());
}

void DeerController::Update() {
  const engine::Time& time = engine().time();
  if (nextTime < time.time) [[unlikely]]
    TurnAround(time.time);
  engine::Animator* a = m_Animator.Get();
  if (a == nullptr) return;  // without its animation controller the deer stands still
  if (walk && !hit && !jump && !eat && !sit) [[likely]] {
    // Set again only if some parameter changed since this deer last set it (or it is another
    // animator): otherwise "Walk" is still true and setting it would change nothing.
    SetWalk(*a);
    Move(time.deltaTime);
    return;
  }
  if (hit || jump || eat || sit || idle) Behave(*a);  // otherwise there is nothing to do
}

void DeerController::TurnAround(double now) {
  nextTime = static_cast<float>(now + 7.0);
  idle = true;
  waitTime = 1.3f;
  if (walk) maxRotation = engine::Quat::Yaw(transform().rotation()) + 180.0f;
}

void DeerController::SetWalk(engine::Animator& a) {
  // A missing parameter warns on every frame, as before.
  walkSet_.Set(a, "Walk", true);
}

// Everything but walking, in priority order: hit > jump > eat > sit > (walk) > idle.
void DeerController::Behave(engine::Animator& a) {
  if (hit) {
    hit = false;
    a.SetTrigger("Hit");
  } else if (jump) {
    jump = false;
    a.SetTrigger("Jump");
    a.SetBool("Eat", false);
    a.SetBool("Sit", false);
  } else if (eat) {
    if (!eatSeen_.IsTrue(a, "Eat") && !sit) {
      a.SetBool("Walk", false);
      a.SetBool("Eat", true);
      StartCoroutine(StopEating());
    }
  } else if (sit) {
    if (!sitSeen_.IsTrue(a, "Sit")) {
      a.SetBool("Walk", false);
      a.SetBool("Sit", true);
      StartCoroutine(StopSitting());
    }
  } else if (idle) {  // not walking: Update walks a deer with none of the flags above
    idle = false;
    if (a.GetBool("Walk")) {
      a.SetBool("Walk", false);
    } else {
      a.SetTrigger("Idle");
    }
  }
}

void DeerController::Move(float dt) {
  engine::Transform& t = transform();
  const float yaw = engine::Quat::Yaw(t.rotation());
  const float next = yaw + engine::Mathf::DeltaAngle(yaw, maxRotation) *
                               engine::Mathf::Clamp01(dt * rotationSpeed);
  t.TurnAndStep(engine::Quat::YawRotation(next), speed, dt);
}

engine::Routine DeerController::StopEating() {
  co_await engine::WaitForSeconds(6.0);
  eat = false;
  if (engine::Animator* a = m_Animator.Get()) a->SetBool("Eat", false);
}

engine::Routine DeerController::StopSitting() {
  co_await engine::WaitForSeconds(6.0);
  sit = false;
  if (engine::Animator* a = m_Animator.Get()) a->SetBool("Sit", false);
}

}  // namespace game
