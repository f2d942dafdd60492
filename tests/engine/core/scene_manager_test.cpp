/*
 * Runs a small engine frame by frame and checks how one scene gives way to another. The fixture
 * starts with two scenes and logs the trace's scene steps, so tests can compare what a load
 * reports with what the frames and component steps show. Asynchronous loads are followed through
 * waiting, activation, kept objects and refused requests. The remaining tests build their own
 * engine and use immediate loads to check that scene data becomes the right live objects and
 * references.
 */
#include "engine/core/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/launch/launch_from.h"

using namespace enginetest;
using engine::GameObject;
using engine::Handle;

namespace {

// Build indexes follow the order in the list, so First is 0 and Second is 1. Loading by text uses
// the scene's "name" value, as in "Second", not the key "second".
class SceneManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Start(
        {{"first",
          R"({"name": "First", "objects": [{"name": "One", "components": [{"type": "Probe"}]}]})"},
         {"second",
          R"({"name": "Second", "objects": [{"name": "Two", "components": [{"type": "Probe"}]}]})"}});
    // Set after Start, so the steps of the first scene's own load are not recorded. Each entry
    // reads step@frame, for example "loaded@2".
    engine().trace().SetListener([this](const engine::Trace::Fields& r) {
      if (r["kind"] == "scene")
        steps.push_back(r["step"].get<std::string>() + "@" + std::to_string(r["frame"].get<int>()));
    });
  }
  std::vector<std::string> steps;
};

TEST_F(SceneManagerTest, LoadTakesAtLeastOneFrameAndReplacesTheScene) {
  RunFrames(1);
  auto op = engine().scenes().LoadSceneAsync(1);
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->isDone());
  // Requested between frames 0 and 1: data in frame 2, activation in frame 3.
  RunFrames(2);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(engine().scenes().GetActiveScene().name(), "First");
  // Drops the lines written so far, so that the next read covers the activating frame alone.
  TakeLines();
  RunFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(engine().scenes().GetActiveScene().buildIndex(), 1);
  EXPECT_EQ(engine().FindByPath("One"), nullptr);
  ASSERT_NE(engine().FindByPath("Two"), nullptr);
  auto got = TakeLines();
  // Old scene torn down, then the new one created, within the loading step.
  const std::vector<std::string> tail(got.end() - 4, got.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"One.OnDisable", "One.OnDestroy", "Two.Awake",
                                            "Two.OnEnable"}));
  EXPECT_EQ(steps, (std::vector<std::string>{"load requested@1", "loaded@2", "activated@3"}));
  // Restarted at the load; the frame that loaded it has since advanced the clock once.
  EXPECT_NEAR(engine().time().timeSinceLevelLoad, 1.0 / 60.0, 1e-9);
}

TEST_F(SceneManagerTest, HeldBackActivationStopsAtNinetyPercent) {
  auto op = engine().scenes().LoadSceneAsync("Second");
  ASSERT_TRUE(op);
  // Ten frames are far more than the three a load otherwise needs, so progress resting at 0.9
  // comes from the hold. Once it is lifted, one frame is enough to activate.
  op->SetAllowSceneActivation(false);
  RunFrames(10);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine().scenes().GetActiveScene().name(), "First");
  op->SetAllowSceneActivation(true);
  RunFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(engine().scenes().GetActiveScene().name(), "Second");
}

TEST_F(SceneManagerTest, KeptAliveObjectsSurviveWithoutNewSteps) {
  GameObject* one = engine().FindByPath("One");
  engine().DontDestroyOnLoad(*one);
  Handle<GameObject> h(*one);
  int loaded = 0;
  std::string loadedName;
  engine().scenes().AddSceneLoadedListener([&](engine::Scene& s, engine::LoadSceneMode) {
    ++loaded;
    loadedName = s.name();
  });
  // This frame, and the lines discarded after the request, keep One's first Awake and Start out of
  // the check below, where they would look like repeats.
  RunFrames(1);
  engine().scenes().LoadSceneAsync(1);
  TakeLines();
  RunFrames(3);
  EXPECT_TRUE(h);
  for (const auto& l : TakeLines()) {
    EXPECT_EQ(l.find("One.Awake"), std::string::npos);
    EXPECT_EQ(l.find("One.Start"), std::string::npos);
    EXPECT_EQ(l.find("One.OnDestroy"), std::string::npos);
  }
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(loadedName, "Second");
  // Comparing with the handle shows that the object found is the same One, not another object with
  // its name.
  EXPECT_EQ(engine().Find("One"), h.Get());
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorNotALoad) {
  std::vector<std::string> errors;
  engine().log().AddListener([&](engine::LogLevel l, const std::string& t) {
    if (l == engine::LogLevel::Error) errors.push_back(t);
  });
  // The build indexes are 0 and 1, so 7 is out of range, and no scene is named Nowhere. Each call
  // gives an empty result and one error.
  EXPECT_FALSE(engine().scenes().LoadSceneAsync(7));
  EXPECT_FALSE(engine().scenes().LoadSceneAsync("Nowhere"));
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_FALSE(engine().scenes().loading());
}

TEST_F(SceneManagerTest, ReferencesAndBindingsFromSceneDataResolveToLiveObjects) {
  // A scene whose probe points at another object and whose event calls an operation.
  auto files = SceneFiles({{"s", R"({"name": "S", "objects": [
      {"name": "A", "components": [{"type": "Probe", "other": "B/C", "pings": 3}]},
      {"name": "B", "children": [{"name": "C", "components": [{"type": "Probe", "other": "../../A"}]}]}]})"}});
  engine::Engine e(engine::LaunchFrom(engine::Content::FromFiles(files, "t")), {});
  engine::Engine::Scope scope(e);
  e.scenes().LoadSceneNow(0);
  auto* a = e.FindByPath("A")->GetComponent<Probe>();
  auto* c = e.FindByPath("B/C")->GetComponent<Probe>();
  EXPECT_EQ(a->pings, 3);
  EXPECT_EQ(a->other.Get(), e.FindByPath("B/C"));
  // The path climbs from C to B, then to the level of the root objects, where A is found.
  EXPECT_EQ(c->other.Get(), e.FindByPath("A"));
}

}  // namespace

namespace {

// Scenes keep what was resolved when they were read (each field's entry, the object tree for
// paths); each load must still build from that scene's own data, however often scenes alternate.
TEST(SceneDataReuseTest, EachLoadBuildsFromItsOwnSceneData) {
  // Same object names and component type in both, with other values and another tree shape, so
  // a path resolved against the wrong scene's tree lands on another object.
  auto files = SceneFiles({{"a", R"({"name": "A", "objects": [
      {"name": "P", "components": [{"type": "Probe", "other": "Q/R", "pings": 1, "speed": 1.5}]},
      {"name": "Q", "children": [{"name": "R"}, {"name": "S"}]}]})"},
                           {"b", R"({"name": "B", "objects": [
      {"name": "Q", "children": [{"name": "S"}, {"name": "R"}]},
      {"name": "P", "components": [{"type": "Probe", "speed": 2.5, "other": "Q/S", "pings": 7},
                                   {"type": "Probe", "pings": 9}]}]})"}});
  // A plain TEST has no fixture to prepare it, so the component types are registered here before
  // scene data names them.
  RegisterTestComponents();
  engine::Engine e(engine::LaunchFrom(engine::Content::FromFiles(files, "t")), {});
  engine::Engine::Scope scope(e);
  struct Want {
    int scene;
    std::vector<int> pings;
    float speed;
    const char* other;
  };
  // The fields of Probe stand in another order in scene b, and its second Probe gives only pings.
  // A field position remembered from a would therefore pick the wrong entry in b.
  const Want loads[] = {{0, {1}, 1.5f, "Q/R"},
                        {1, {7, 9}, 2.5f, "Q/S"},
                        {0, {1}, 1.5f, "Q/R"},
                        {1, {7, 9}, 2.5f, "Q/S"}};
  for (const Want& w : loads) {
    SCOPED_TRACE(w.scene);
    e.scenes().LoadSceneNow(w.scene);
    GameObject* p = e.FindByPath("P");
    ASSERT_NE(p, nullptr);
    const std::vector<Probe*> probes = p->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), w.pings.size());
    for (std::size_t i = 0; i < probes.size(); ++i) EXPECT_EQ(probes[i]->pings, w.pings[i]);
    EXPECT_EQ(probes[0]->speed, w.speed);
    // Without this check, an unresolved reference and a missing object would both be null and
    // compare equal.
    ASSERT_NE(e.FindByPath(w.other), nullptr);
    EXPECT_EQ(probes[0]->other.Get(), e.FindByPath(w.other));
  }
}

}  // namespace
