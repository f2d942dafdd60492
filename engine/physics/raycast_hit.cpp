/*
 * Each lookup resolves the weak collider handle afresh and tests it before use, so a stale hit
 * yields null, not a dangling pointer.
 */
#include "engine/physics/raycast_hit.h"

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Transform* RaycastHit::transform() const {
  Collider* c = collider.Get();
  return c != nullptr ? &c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider.Get();
  return c != nullptr ? c->attachedRigidbody() : nullptr;
}

}  // namespace engine
