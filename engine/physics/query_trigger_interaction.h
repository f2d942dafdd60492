#pragma once

namespace engine {

// Whether a line or overlap test reports trigger colliders: as the world's
// `queriesHitTriggers` setting says (on by default), never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
