/*
 * Checks that a component class has a single type entry, whether it is first used from code or
 * first registered by name. The first test creates a component, registers its class afterwards,
 * and expects the live object to gain the name, field and operation. The second checks that names
 * and classes pair one to one. Both write to the same global registry, so they use separate
 * classes.
 */
#include "engine/meta/registry.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/type_info.h"
#include "engine_fixture.h"

namespace enginetest {
namespace {

// Used from code before any registration names it.
class Lamp : public engine::Component {
 public:
  int watts = 0;
  int toggles = 0;
  // Overriding Update, even with an empty body, is what the step mask check relies on.
  void Update() override {}
  void Toggle() { ++toggles; }
};

class Other : public engine::Component {};
class Bulb : public engine::Component {};
class Socket : public engine::Component {};

class RegistryTest : public EngineFixture {};

TEST_F(RegistryTest, RegistrationNamesTheEntryComponentsAddedFromCodeAlreadyHave) {
  StartEmpty();
  engine::GameObject& o = engine().CreateObject("Lamp");
  Lamp& lamp = o.AddComponent<Lamp>();
  lamp.watts = 60;
  EXPECT_FALSE(lamp.type().registered);
  EXPECT_EQ(lamp.stepMask(), engine::kStepUpdate);
  EXPECT_EQ(o.GetComponent("Lamp"), nullptr);
  // Two unregistered classes must not share one placeholder entry.
  EXPECT_NE(&o.AddComponent<Other>().type(), &lamp.type());

  engine::Registry& registry = engine::Registry::Global();
  registry.Register<Lamp>("Lamp").Field("watts", &Lamp::watts).Op("Toggle", &Lamp::Toggle);

  // The lamp already refers to its entry, so registration has to fill that one in; a new entry
  // would leave existing components nameless.
  EXPECT_EQ(registry.Find("Lamp"), &lamp.type());
  EXPECT_EQ(lamp.typeName(), "Lamp");
  EXPECT_EQ(o.GetComponent("Lamp"), &lamp);
  ASSERT_NE(lamp.type().FindField("watts"), nullptr);
  // The delayed call finds the operation registered after the component was made.
  lamp.Invoke("Toggle", 0.0f);
  RunFrames(1);
  EXPECT_EQ(lamp.toggles, 1);
  // Copies are made through the same entry: the copy is a Lamp with the same settings.
  const Lamp* copy = engine().Instantiate(o).GetComponent<Lamp>();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &lamp);
  EXPECT_EQ(copy->watts, 60);
  EXPECT_EQ(&copy->type(), &lamp.type());
}

TEST_F(RegistryTest, ANameBelongsToOneClassAndAClassToOneName) {
  engine::Registry& registry = engine::Registry::Global();
  registry.Register<Bulb>("Bulb");
  // Repeating the same pairing is harmless; changing either half of it throws.
  EXPECT_NO_THROW(registry.Register<Bulb>("Bulb"));
  EXPECT_THROW(registry.Register<Bulb>("Light"), std::logic_error);
  EXPECT_THROW(registry.Register<Socket>("Bulb"), std::logic_error);
  // The refused registration must leave nothing behind under the new name.
  EXPECT_EQ(registry.Find("Light"), nullptr);
  EXPECT_EQ(&engine::TypeOf<Bulb>(), registry.Find("Bulb"));
}

}  // namespace
}  // namespace enginetest
