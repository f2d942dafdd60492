/*
 * Seats a character on a horse and takes it off again, with timed routines for both. `mounted_`
 * says whether it is seated and `busy_` whether a routine is running; together they keep mounting
 * and dismounting from overlapping. `shouldEndTask` carries a request to finish across those
 * waits.
 */
#include "game/kits/horse/rider.h"

#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/math/quat.h"
#include "game/common/roam_trace.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/horse/horse.h"
#include "game/kits/third_person/third_person_controller.h"

namespace game {
Horse* Rider::horse() const {
  return horse_.Get();
}

void Rider::Update() {
  if (mountButton.empty() || !engine::Input::GetButtonDown(mountButton)) return;
  if (mounted_) {
    Dismount();
  } else {
    MountHorse();
  }
}

void Rider::MountHorse() {
  if (busy_ || mounted_) return;
  Horse* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  const engine::Vector3 me = transform().position();
  for (Horse* h : engine().FindObjectsOfType<Horse>()) {
    // A horse with a rider is passed over, so two riders cannot share one.
    if (!h->isActiveAndEnabled() || h->rider) continue;
    const float d = glm::length(h->transform().position() - me);
    if (d <= mountRange && d < best) {
      best = d;
      nearest = h;
    }
  }
  if (nearest == nullptr) {
    engine::Debug::Log("Rider: no horse within reach");
    return;
  }
  horse_ = engine::Handle<Horse>(nearest);
  nearest->rider = engine::Handle<Rider>(this);
  // Walking is switched off while seated, so that it does not move the rider against the horse;
  // Unseat switches it back on.
  if (auto* walk = GetComponent<ThirdPersonController>()) walk->SetEnabled(false);
  engine().Reparent(gameObject(), &nearest->seat(), false);
  transform().SetLocalPosition(engine::Vector3(0.0f));
  transform().SetLocalRotation(engine::Quat::identity);
  // Set at the start of the mount, not its end: the rider is already on the seat, and `busy_`
  // alone marks the wait.
  mounted_ = true;
  busy_ = true;
  engine::Debug::Log("Rider: mounting " + nearest->gameObject().Path());
  if (seatRig != nullptr && seatRig(true)) Invoke("AdvanceAfterMount", 1.5f);
  StartCoroutine(Mounting());
}

engine::Routine Rider::Mounting() {
  co_await engine::WaitForSeconds(mountTime);
  busy_ = false;
  engine::Debug::Log("Rider: mounted");
  if (const Horse* h = horse_.Get()) RecordRide("mounted", h->gameObject().Path());
  // Serves a dismount requested during the mount, which Dismount had turned away because of
  // `busy_`.
  if (shouldEndTask) EndTask();
}

void Rider::Dismount() {
  if (busy_ || !mounted_) return;
  busy_ = true;
  engine::Debug::Log("Rider: dismounting");
  StartCoroutine(Dismounting());
}

void Rider::RequestDismount() {
  shouldEndTask = true;
  // On foot there is no dismount to wait for: the task ends now rather than never.
  if (!mounted_ && !busy_) {
    EndTask();
    return;
  }
  Dismount();
}

engine::Routine Rider::Dismounting() {
  co_await engine::WaitForSeconds(dismountTime);
  busy_ = false;
  // Unseating comes before EndTask, whose own Unseat then finds `mounted_` false and returns.
  Unseat();
  engine::Debug::Log("Rider: dismounted");
  if (shouldEndTask) EndTask();
}

void Rider::Unseat() {
  if (!mounted_) return;
  mounted_ = false;
  engine::GameObject* rig = rigRoot != nullptr ? rigRoot() : nullptr;
  // If the horse no longer exists, the rider is only moved back under the rig and keeps its place.
  if (Horse* h = horse_.Get()) {
    RecordRide("dismounted", h->gameObject().Path());
    h->rider.Reset();
    const engine::Transform& ht = h->transform();
    // Down on the ground where the horse stands: no sideways jump for the camera to chase.
    const engine::Vector3 beside = ht.position();
    engine().Reparent(gameObject(), rig, true);
    // Only the horse's heading is taken over, so the rider stands upright even if the horse is
    // tilted.
    transform().SetPositionAndRotation(beside, engine::Quat::Euler(0.0f, ht.eulerAngles().y, 0.0f));
  } else {
    engine().Reparent(gameObject(), rig, true);
  }
  horse_.Reset();
  if (seatRig != nullptr) seatRig(false);
  if (auto* walk = GetComponent<ThirdPersonController>()) walk->SetEnabled(true);
}

void Rider::EndTask() {
  Unseat();
  // Cleared before advancing, so one request ends one task.
  shouldEndTask = false;
  AdvanceLevel();
}

void Rider::AdvanceAfterMount() {
  AdvanceLevel();
}

}  // namespace game
