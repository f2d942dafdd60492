// Scene replacement when steps create objects or ask for loads while it runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/hook_fixture.h"

using namespace enginetest;
using engine::GameObject;
using engine::Handle;
using engine::LoadSceneMode;
using Lines = std::vector<std::string>;

namespace {

// Starts in the empty scene, so a test can set its hooks before One or Two is created. First,
// Second and Third are build indexes 1, 2 and 3. Hooks are keyed by object name, and recorded
// steps read like "activated First".
class SceneReplacementTest : public HookFixture {
 protected:
  void SetUp() override {
    HookFixture::SetUp();
    Start({{"empty", R"({"name": "Empty"})"},
           {"first", R"({"name": "First", "objects": [{"name": "One", "components": [
               {"type": "Probe"}, {"type": "Hook"}]}]})"},
           {"second", R"({"name": "Second", "objects": [{"name": "Two", "components": [
               {"type": "Probe"}, {"type": "Hook"}]}]})"},
           {"third", R"({"name": "Third", "objects": [{"name": "Three", "components": [
               {"type": "Probe"}]}]})"}});
    engine().trace().SetListener([this](const engine::Trace::Fields& r) {
      if (r["kind"] == "scene") {
        steps.push_back(r["step"].get<std::string>() + " " + r["name"].get<std::string>());
      }
    });
  }
  std::string Active() { return engine().scenes().GetActiveScene().name(); }
  std::vector<std::string> steps;
};

TEST_F(SceneReplacementTest, ObjectsCreatedByDestroyStepsInATeardownAreTornDownWithTheirSteps) {
  engine().scenes().LoadSceneNow(1);
  // The additive load leaves First active with Second beside it, so the later load of Third has
  // two scenes to tear down.
  engine().scenes().LoadSceneAsync(2, LoadSceneMode::Additive);
  RunFrames(3);
  ASSERT_NE(engine().FindByPath("Two"), nullptr);
  // Two's scene goes after First, whose active scene is then already empty.
  hooks().destroy["Two"] = [&](engine::Component&) {
    engine().CreateObject("Late").AddComponent<Probe>();
  };
  Handle<GameObject> late;
  // The lookup happens at the moment Third is reported loaded, so a Late that lived until then
  // would be caught even if a later frame removed it.
  engine().scenes().AddSceneLoadedListener(
      [&](engine::Scene&, LoadSceneMode) { late = engine().FindByPath("Late"); });
  engine().scenes().LoadSceneAsync(3);
  TakeLines();
  RunFrames(3);
  EXPECT_FALSE(late) << "nothing created during the teardown survives into the new scene";
  const Lines got = TakeLines();
  // A missing line gives got.size(), which is why the check below first asks for a smaller index
  // before comparing order.
  auto at = [&](const std::string& l) {
    return static_cast<std::size_t>(std::find(got.begin(), got.end(), l) - got.begin());
  };
  const Lines late4{"Late.Awake", "Late.OnEnable", "Late.OnDisable", "Late.OnDestroy"};
  for (std::size_t i = 0; i < late4.size(); ++i) {
    ASSERT_LT(at(late4[i]), got.size()) << late4[i];
    if (i > 0) {
      EXPECT_LT(at(late4[i - 1]), at(late4[i]));
    }
  }
  EXPECT_LT(at("Late.OnDestroy"), at("Three.Awake"));
  RunFrames(2);  // frames go on with nothing freed left in them
  EXPECT_EQ(Active(), "Third");
  // The single root is Three, so neither First, Second nor Late left an object behind.
  EXPECT_EQ(engine().Roots().size(), 1u);
}

TEST_F(SceneReplacementTest, DestroyStepsThatNeverStopCreatingObjectsEndTheTeardown) {
  engine().scenes().LoadSceneNow(1);
  std::vector<std::string>& errors = Watch(engine::LogLevel::Error);
  // The replacement has the same name and its own Hook, so its destruction runs this step again.
  // The teardown can never run out of objects by itself, and without a limit the LoadSceneNow call
  // below would not return.
  hooks().destroy["Again"] = [&](engine::Component&) {
    engine().CreateObject("Again").AddComponent<Hook>();
  };
  engine().CreateObject("Again").AddComponent<Hook>();
  engine().scenes().LoadSceneNow(3);
  EXPECT_EQ(Active(), "Third");
  EXPECT_EQ(engine().Find("Again"), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("kept creating objects"), std::string::npos) << errors.front();
  engine().CreateObject("Later");
  EXPECT_NE(engine().Find("Later"), nullptr) << "creation is allowed again afterwards";
}

TEST_F(SceneReplacementTest, LoadSceneNowInsideAStepIsRefusedWithAnError) {
  std::vector<std::string>& errors = Watch(engine::LogLevel::Error);
  // Set before First is loaded, so it runs while that scene is being built. The refusal must leave
  // the build intact: First still becomes active and One exists.
  hooks().awake["One"] = [](engine::Component& c) { c.engine().scenes().LoadSceneNow(3); };
  // A creation step during a scene build.
  engine().scenes().LoadSceneNow(1);
  EXPECT_EQ(Active(), "First");
  ASSERT_NE(engine().FindByPath("One"), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "LoadSceneNow(3) refused: scenes cannot be replaced while a step or a frame runs; "
            "use LoadSceneAsync");
  // A destroy step during the teardown of an asynchronous load.
  hooks().destroy["One"] = hooks().awake["One"];
  engine().scenes().LoadSceneAsync(2);
  RunFrames(3);
  EXPECT_EQ(Active(), "Second");
  EXPECT_EQ(errors.size(), 2u);
  // Neither refused call is kept for later, so Three never appears. The asynchronous load that was
  // running finishes as Second.
  EXPECT_EQ(engine().FindByPath("Three"), nullptr);
}

TEST_F(SceneReplacementTest, LoadSceneNowCompletesAHeldBackLoadFirst) {
  std::vector<std::string> loaded;
  engine().scenes().AddSceneLoadedListener(
      [&](engine::Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
  auto op = engine().scenes().LoadSceneAsync(1);
  ASSERT_TRUE(op);
  op->SetAllowSceneActivation(false);
  bool completed = false;
  op->OnCompleted([&] { completed = true; });
  RunFrames(3);
  ASSERT_FLOAT_EQ(op->progress(), 0.9f);
  // Drops the request and data steps of First, leaving those caused by LoadSceneNow.
  steps.clear();
  engine().scenes().LoadSceneNow(3);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_EQ(loaded, (Lines{"First", "Third"}));
  // Third is requested first, but the waiting First is activated before Third's data is loaded.
  // The immediate load overrides the hold, so First's operation completes and its listeners run,
  // although Third replaces it within the same call.
  EXPECT_EQ(steps,
            (Lines{"load requested Third", "activated First", "loaded Third", "activated Third"}));
  RunFrames(3);
  EXPECT_EQ(Active(), "Third") << "the earlier load does not come back";
  EXPECT_FALSE(engine().scenes().loading());
}

}  // namespace
