/*
 * Forwards static calls to the current engine's PhysicsWorld, looked up anew on each call, so no
 * state is held here and a change of current engine changes the world used.
 */
#include "engine/physics/physics.h"

#include "engine/core/engine.h"

namespace engine {

PhysicsWorld& Physics::World() {
  return Engine::Current().State<PhysicsWorld>();
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction query) {
  return World().Raycast(origin, direction, hit, maxDistance, layerMask, query);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction query) {
  // Receives the nearest hit and is dropped; the world still goes through its colliders for the
  // nearest one instead of stopping at the first.
  RaycastHit hit;
  return World().Raycast(origin, direction, hit, maxDistance, layerMask, query);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction query) {
  // The distance between the ends is the limit: (0, 0, 0) to (0, 3, 4) looks 5 far. Equal ends
  // leave no direction and give false.
  return World().Linecast(start, end, hit, layerMask, query);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction query) {
  return World().RaycastAll(origin, direction, maxDistance, layerMask, query);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction query) {
  return World().OverlapSphere(center, radius, layerMask, query);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // Marks both layers' rows, so the argument order does not matter, and makes the next trigger
  // update sweep all pairs again.
  World().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return World().GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::queriesHitTriggers() {
  return World().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool value) {
  World().queriesHitTriggers = value;
}

}  // namespace engine
