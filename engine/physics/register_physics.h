#pragma once

namespace engine {

class Registry;

// Makes SphereCollider, BoxCollider, CapsuleCollider and Rigidbody available to scene data.
void RegisterPhysicsComponents(Registry& registry);

}  // namespace engine
