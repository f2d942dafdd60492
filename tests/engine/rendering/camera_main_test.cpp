#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/rendering/camera.h"

using namespace enginetest;
using engine::Camera;
using engine::GameObject;

namespace {

class CameraMainTest : public EngineFixture {};

// Camera::main() keeps the camera it found between calls; each change of which cameras are
// enabled, how they are tagged or whether they exist must show in the next call.
TEST_F(CameraMainTest, TheMainCameraFollowsTagsEnablingAndDestruction) {
  StartEmpty();
  GameObject& a = engine().CreateObject("A");
  GameObject& b = engine().CreateObject("B");
  Camera& onA = a.AddComponent<Camera>();
  b.AddComponent<Camera>();
  b.SetTag("MainCamera");
  struct Case {
    const char* what;
    std::function<void()> change;
    std::string main;  // the main camera's object, empty for none
  };
  const std::vector<Case> cases = {
      {"the only tagged one", [] {}, "B"},
      {"the earlier one tagged too", [&] { a.SetTag("MainCamera"); }, "A"},
      {"the earlier one disabled", [&] { onA.SetEnabled(false); }, "B"},
      {"enabled again, now the later one", [&] { onA.SetEnabled(true); }, "B"},
      {"the first untagged", [&] { b.SetTag("Untagged"); }, "A"},
      {"its object hidden", [&] { a.SetActive(false); }, ""},
      {"shown again", [&] { a.SetActive(true); }, "A"},
      {"destroyed", [&] { engine().DestroyNow(a); }, ""},
      {"a new tagged camera",
       [&] {
         GameObject& c = engine().CreateObject("C");
         c.SetTag("MainCamera");
         c.AddComponent<Camera>();
       },
       "C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    const Camera* main = Camera::main();
    EXPECT_EQ(main != nullptr ? main->gameObject().name() : "", c.main);
  }
}

}  // namespace
