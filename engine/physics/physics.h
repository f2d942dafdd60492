/*
 * Declares a stateless front to the current engine's PhysicsWorld, where queries choose colliders
 * by layer mask and trigger rule, and the settings affect later queries and steps.
 */
#pragma once

#include <vector>

#include "engine/math/mathf.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_trigger_interaction.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;

// The physics of the engine running on this thread, called like static functions:
// `Physics::Raycast(origin, dir, hit, 10.0f, mask)`. See PhysicsWorld for the rules.
struct Physics {
  static constexpr int DefaultRaycastLayers = PhysicsWorld::kDefaultRaycastLayers;
  // With all 32 bits set, layers 0 to 31 pass.
  static constexpr int AllLayers = ~0;

  static PhysicsWorld& World();

  // The direction needs a length above zero but not a unit one: (0, 0, 2) with maxDistance 10
  // still reaches 10. hit is written only when the result is true.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  // Whether anything lies on the ray, without the details.
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                       int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  // Nearest first, with equal distances in the order the colliders joined; a zero direction or
  // negative maxDistance gives an empty list.
  static std::vector<RaycastHit> RaycastAll(
      const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  // Results come in joining order, not by distance; a negative radius gives none.
  static std::vector<Collider*> OverlapSphere(
      const Vector3& center, float radius, int layerMask = AllLayers,
      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

  // Either layer outside 0 to 31 throws std::out_of_range.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool value);
};

}  // namespace engine
