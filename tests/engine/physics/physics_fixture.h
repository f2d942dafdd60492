/*
 * Gives the physics tests an engine with the physics components registered and a journal of
 * trigger calls to compare against. A test builds its scene with At and the Add helpers, calls
 * Step on the world, and then reads what the logs wrote. TriggerLog turns the calls the engine
 * delivers into lines of text, so their order and repeats show up too.
 */
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/engine_fixture.h"
#include "engine/math/quat.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace physicstest {

// Writes each trigger call it gets to the journal: "Label.Enter:Other".
class TriggerLog : public engine::Component {
 public:
  std::string label;
  void OnTriggerEnter(engine::Collider& other) override { Note("Enter", other); }
  void OnTriggerStay(engine::Collider& other) override { Note("Stay", other); }
  void OnTriggerExit(engine::Collider& other) override { Note("Exit", other); }

 private:
  // label tells apart two logs on one object; without it the line starts with the object's own
  // name, as in Zone.Enter:Ball.
  void Note(const char* what, engine::Collider& other) {
    enginetest::journal().Add((label.empty() ? name() : label) + "." + what + ":" + other.name());
  }
};

// An engine with an empty scene and helpers that build colliders in code.
class PhysicsFixture : public enginetest::EngineFixture {
 protected:
  // A power of two, so movement stays exact: 4 units per second gives 1 unit per step.
  static constexpr float kStep = 0.25f;

  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterPhysicsComponents(engine::Registry::Global());
    StartEmpty();
  }

  engine::PhysicsWorld& world() { return engine().State<engine::PhysicsWorld>(); }

  engine::GameObject& At(const std::string& name, const engine::Vector3& position) {
    engine::GameObject& o = engine().CreateObject(name);
    o.transform().SetPosition(position);
    return o;
  }
  engine::SphereCollider& AddSphere(engine::GameObject& o, float radius, bool trigger = false) {
    auto& c = o.AddComponent<engine::SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
  }
  // size is the full edge length: {2, 2, 2} reaches 1 unit to each side of the centre.
  engine::BoxCollider& AddBox(engine::GameObject& o, const engine::Vector3& size,
                              bool trigger = false) {
    auto& c = o.AddComponent<engine::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  // height runs from tip to tip, caps included; direction picks the local axis: 0 is X, 1 is Y, 2
  // is Z.
  engine::CapsuleCollider& AddCapsule(engine::GameObject& o, float radius, float height,
                                      int direction, bool trigger = false) {
    auto& c = o.AddComponent<engine::CapsuleCollider>();
    c.radius = radius;
    c.height = height;
    c.direction = direction;
    c.isTrigger = trigger;
    return c;
  }
  engine::Rigidbody& AddBody(engine::GameObject& o, const engine::Vector3& velocity = {}) {
    auto& b = o.AddComponent<engine::Rigidbody>();
    // Kinematic, so a body left at zero velocity stays where the test put it.
    b.isKinematic = true;
    b.velocity = velocity;
    return b;
  }
  TriggerLog& AddLog(engine::GameObject& o, std::string label = {}) {
    auto& l = o.AddComponent<TriggerLog>();
    l.label = std::move(label);
    return l;
  }
};

}  // namespace physicstest
