/*
 * Applies one change at a time to a small object tree and checks which of the engine's three
 * version counters it moves. Each row reads the counters, makes its change and compares, so a
 * counter that moves without need fails just as one that stands still does. The rows share one
 * tree and build on each other's result, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/physics/box_collider.h"

using namespace enginetest;
using engine::GameObject;

namespace {

class ChangeCountersTest : public EngineFixture {};

// Readers keep answers while the engine's change counters stand still, so each kind of change
// must move the counter its readers key on, and a plain transform move must move none.
TEST_F(ChangeCountersTest, EachKindOfChangeMovesItsCounter) {
  StartEmpty();
  GameObject& root = engine().CreateObject("Root");
  GameObject& child = engine().CreateObject("Child", &root);
  engine::BoxCollider& box = child.AddComponent<engine::BoxCollider>();
  struct Case {
    const char* what;
    std::function<void()> change;
    // Whether each counter is expected to differ after the change.
    bool structure, activity, naming;
  };
  // The activity counter follows an object's own flag as well as its effective state: switching
  // the child off under an inactive parent changes nothing effective, yet it counts. Re-parenting
  // leaves activity alone here because both objects are active by then.
  const std::vector<Case> cases = {
      {"move",
       [&] {
         child.transform().SetPosition({1, 2, 3});
       },
       false, false, false},
      {"deactivate", [&] { child.SetActive(false); }, false, true, false},
      {"activate", [&] { child.SetActive(true); }, false, true, false},
      {"parent inactive", [&] { root.SetActive(false); }, false, true, false},
      {"child flag under inactive parent", [&] { child.SetActive(false); }, false, true, false},
      {"parent active again", [&] { root.SetActive(true); }, false, true, false},
      {"child active again", [&] { child.SetActive(true); }, false, true, false},
      {"disable component", [&] { box.SetEnabled(false); }, false, true, false},
      {"rename", [&] { child.SetName("Renamed"); }, false, false, true},
      {"retag", [&] { child.SetTag("Player"); }, false, false, true},
      {"new object", [&] { engine().CreateObject("Other", &root); }, true, true, false},
      {"sibling order", [&] { child.transform().SetAsFirstSibling(); }, true, false, false},
      {"re-parent", [&] { child.transform().SetParent(nullptr); }, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Read again for every row, since earlier rows have already moved the counters.
    const uint64_t structure = engine().structureVersion();
    const uint64_t activity = engine().activityVersion();
    const uint64_t naming = engine().namingVersion();
    c.change();
    // Only whether the counter moved is compared, not by how much, so one change may raise it
    // several times.
    EXPECT_EQ(engine().structureVersion() != structure, c.structure);
    EXPECT_EQ(engine().activityVersion() != activity, c.activity);
    EXPECT_EQ(engine().namingVersion() != naming, c.naming);
  }
}

}  // namespace
