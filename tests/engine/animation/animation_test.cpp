/*
 * Steps the animation system by hand over a small scene and checks which clip an Animation plays
 * and where its time stands. One object starts its default clip as soon as it is enabled; the
 * other begins inactive with automatic play off, so it stays still until a test plays it and turns
 * it on. Clip time moves only in the steps a test asks for, which makes the expected times plain
 * sums.
 */
#include "engine/animation/animation.h"

#include <gtest/gtest.h>

#include "engine/animation/animation_system.h"
#include "engine/animation/register_animation.h"
#include "engine/engine_fixture.h"

using namespace enginetest;
using engine::Animation;
using engine::GameObject;

namespace {

class AnimationTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Must come before Start, because the scene data names the Animation type.
    engine::RegisterAnimationComponents(engine::Registry::Global());
    Start({{"s", R"({"name": "S", "objects": [
        {"name": "Auto", "components": [{"type": "Animation", "clip": "Pop", "clips": [
          {"name": "Spin", "length": 1.0, "loop": true}, {"name": "Pop", "length": 0.5}]}]},
        {"name": "Manual", "active": false, "components": [{"type": "Animation", "clip": "Pop",
          "clips": [{"name": "Pop", "length": 0.5}], "playAutomatically": false}]}]})"}});
  }
  // Neither the object nor the component is checked for null, so the path must exist. Inactive
  // objects are found too.
  Animation& animation(const char* path) {
    return *engine().FindByPath(path)->GetComponent<Animation>();
  }
  void Step(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) engine().State<engine::AnimationSystem>().Step(dt);
  }
};

TEST_F(AnimationTest, DefaultClipPlaysAutomaticallyAndStopsAtItsEnd) {
  Animation& a = animation("Auto");
  ASSERT_TRUE(a.IsPlaying("Pop")) << "played when first enabled";
  Step(0.1f, 4);
  EXPECT_TRUE(a.isPlaying());
  EXPECT_NEAR(a.time(), 0.4f, 1e-6f);
  Step(0.1f);
  EXPECT_FALSE(a.isPlaying()) << "stops at its end (0.5 s)";
  EXPECT_FLOAT_EQ(a.time(), 0.0f) << "and rewinds";

  GameObject& owner = a.gameObject();
  owner.SetActive(false);
  owner.SetActive(true);
  EXPECT_FALSE(a.isPlaying()) << "only the first enable plays automatically";
}

TEST_F(AnimationTest, LoopingClipWrapsAndStopEndsIt) {
  Animation& a = animation("Auto");
  a.Play("Spin");
  EXPECT_FALSE(a.IsPlaying("Pop")) << "one clip at a time";
  // Five steps make 1.5 s on a clip of 1 s, so the time wraps to 0.5.
  Step(0.3f, 5);
  EXPECT_TRUE(a.IsPlaying("Spin"));
  EXPECT_NEAR(a.time(), 0.5f, 1e-5f);
  a.Play("Spin");
  EXPECT_NEAR(a.time(), 0.5f, 1e-5f) << "a clip that already plays goes on";
  a.Stop();
  EXPECT_FALSE(a.isPlaying());
}

TEST_F(AnimationTest, AnimationOnAnInactiveObjectWaitsAndUnknownClipsWarn) {
  Animation& a = animation("Manual");
  // Without a name the default clip is played. The request is kept while the object is inactive,
  // and the first step after activation moves it from 0 to 0.1.
  a.Play();
  Step(0.1f);
  EXPECT_FLOAT_EQ(a.time(), 0.0f) << "no time passes on an inactive object";
  a.gameObject().SetActive(true);
  Step(0.1f);
  EXPECT_NEAR(a.time(), 0.1f, 1e-6f);

  std::vector<std::string> warnings;
  engine().log().AddListener(
      [&](engine::LogLevel, const std::string& t) { warnings.push_back(t); });
  // An unknown name leaves the current clip playing and logs one warning that names it.
  a.Play("Missing");
  EXPECT_TRUE(a.IsPlaying("Pop"));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Missing"), std::string::npos);
}

}  // namespace
