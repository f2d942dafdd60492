/*
 * Checks how sliders, toggles and filled images fit the values they are given, and whom they tell
 * about a change. Values arrive in two ways: through setters called by the tests, and through
 * scene data loaded by Start. Code listeners write into the fixture's seen_, while scene bindings
 * call operations on a Sink component, so either record shows exactly which notices went out and
 * in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui/ui_fixture.h"

using engine::GameObject;
using engine::Handle;
using engine::Slider;
using uitest::Sink;

namespace {

// Holds one record of notices, seen_, shared by every slider a test makes. Tests clear it before
// the step they measure.
class ValueControlsTest : public uitest::UiFixture {
 protected:
  Slider& MakeSlider(float min, float max, bool whole) {
    GameObject& o = engine().CreateObject("Slider");
    auto& s = o.AddComponent<Slider>();
    s.SetMaxValue(max);
    s.SetMinValue(min);
    s.SetWholeNumbers(whole);
    // Attached last, so that setting up the range and rounding leaves no entries in seen_. The
    // lambda holds the fixture, which has to outlive the slider's notices.
    s.onValueChanged.AddListener([this](float v) { seen_.push_back(v); });
    return s;
  }
  std::vector<float> seen_;
};

TEST_F(ValueControlsTest, SliderClampsAndRoundsWhatIsSet) {
  StartEmpty();
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  // Whole-number sliders round halves to the even neighbour: 2.5 gives 2, but 3.5 gives 4. A value
  // beyond the range ends on the limit, as 11.7 does on 10.
  const std::vector<Case> cases = {
      {0, 1, false, 0.3f, 0.3f}, {0, 1, false, 2, 1},    {0, 1, false, -1, 0},
      {-5, 5, false, -7, -5},    {0, 10, true, 3.4f, 3}, {0, 10, true, 3.6f, 4},
      {0, 10, true, 2.5f, 2},    {0, 10, true, 3.5f, 4}, {0, 10, true, 11.7f, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.set) + " in " + std::to_string(c.min) + ".." +
                 std::to_string(c.max) + (c.whole ? " whole" : ""));
    Slider& s = MakeSlider(c.min, c.max, c.whole);
    // Starts from the minimum, so a case that expects the minimum is one where the value does not
    // change, and the check below can demand silence.
    s.SetValueWithoutNotify(c.min);
    seen_.clear();
    s.SetValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.expected);
    if (c.expected == c.min) {
      EXPECT_TRUE(seen_.empty());  // no change, no notice
    } else {
      // ASSERT rather than EXPECT, because the next line reads seen_[0].
      ASSERT_EQ(seen_.size(), 1u);
      EXPECT_FLOAT_EQ(seen_[0], c.expected);
    }
  }
}

TEST_F(ValueControlsTest, SliderNotifiesChangesOnlyAndNotWithoutNotify) {
  StartEmpty();
  Slider& s = MakeSlider(0, 10, false);
  seen_.clear();
  s.SetValue(4);
  s.SetValue(4);
  s.SetValueWithoutNotify(6);
  EXPECT_FLOAT_EQ(s.value(), 6);
  s.SetMaxValue(5);   // the value no longer fits: refitted and notified
  s.SetMinValue(-1);  // still fits: nothing
  // The second 4 is no change and the 6 was set silently, so the record goes from 4 straight to
  // the 5 forced by the new maximum.
  EXPECT_EQ(seen_, (std::vector<float>{4, 5}));
  EXPECT_FLOAT_EQ(s.value(), 5);
  // The range is now -1..5, so the value 5 sits at (5 + 1) / 6 = 1.
  EXPECT_FLOAT_EQ(s.normalizedValue(), 1.0f);
}

// Volume's 14 and Health's 1.7 lie outside their ranges on purpose, to show that loading fits
// values too. Volume has two bindings to the same operation, one without arguments and one with a
// fixed 0.5.
constexpr const char* kOptions = R"json({"name": "Options", "objects": [
  {"name": "Sink", "components": [{"type": "Sink"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Volume", "components": [{"type": "RectTransform"},
      {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 14,
       "onValueChanged": [
         {"target": "Sink", "component": "Sink", "op": "TakeFloat"},
         {"target": "Sink", "component": "Sink", "op": "TakeFloat", "args": [0.5]}]}]},
    {"name": "Mute", "components": [{"type": "RectTransform"},
      {"type": "Toggle", "isOn": false,
       "onValueChanged": [{"target": "Sink", "component": "Sink", "op": "TakeBool"}]}]},
    {"name": "Health", "components": [{"type": "RectTransform"},
      {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 1.7}]}
  ]}]})json";

TEST_F(ValueControlsTest, SceneBindingsReceiveTheValueUnlessGivenFixedArguments) {
  Start({{"options", kOptions}});
  Sink& sink = *engine().Find("Sink")->GetComponent<Sink>();
  Slider& volume = *engine().Find("Canvas/Volume")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(volume.value(), 10);  // as read from scene data, fitted
  volume.SetValue(3.2f);
  // 3.2 is rounded to 3 before it is sent. The binding with its own argument delivers 0.5 instead.
  // Two entries in total also show that fitting 14 to 10 during loading called neither binding.
  EXPECT_EQ(sink.floats, (std::vector<float>{3, 0.5f}));

  auto& mute = *engine().Find("Canvas/Mute")->GetComponent<engine::Toggle>();
  EXPECT_FALSE(mute.isOn());
  mute.SetIsOn(true);
  mute.SetIsOnWithoutNotify(false);
  // One entry: the silent switch back to false did not reach the sink.
  EXPECT_EQ(sink.bools, (std::vector<bool>{true}));

  auto& health = *engine().Find("Canvas/Health")->GetComponent<engine::Image>();
  EXPECT_EQ(health.imageType, engine::ImageType::Filled);
  EXPECT_EQ(health.fillMethod, engine::FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(health.fillAmount(), 1.0f);
  health.SetFillAmount(-0.2f);
  EXPECT_FLOAT_EQ(health.fillAmount(), 0.0f);
}

TEST_F(ValueControlsTest, BindingWhoseOperationCannotTakeTheValueIsAContentError) {
  // The slider sends a float and TakeBool wants a bool, so the mismatch has to surface while
  // loading, before any value changes.
  const std::string bad = R"json({"name": "Bad", "objects": [
    {"name": "Sink", "components": [{"type": "Sink"}]},
    {"name": "Volume", "components": [{"type": "Slider", "onValueChanged": [
      {"target": "Sink", "component": "Sink", "op": "TakeBool"}]}]}]})json";
  try {
    Start({{"bad", bad}});
    // FAIL leaves the test at once, so a scene that loads without an error cannot pass.
    FAIL() << "loaded";
  } catch (const engine::ContentError& e) {
    const std::string what = e.what();
    // The message has to name the scene and the place has to name the field, so that whoever wrote
    // the content can find the binding.
    EXPECT_NE(what.find("bad"), std::string::npos) << what;
    EXPECT_NE(e.place().find("onValueChanged"), std::string::npos) << what;
    EXPECT_NE(what.find("wrong type"), std::string::npos) << what;
  }
}

}  // namespace
