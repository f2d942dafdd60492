/*
 * Drives buttons, toggles and pointer queries through frames of simulated input. Frame hands the
 * input system to a callback, runs a frame and returns the queued clicks that were refused, each
 * with a reason and a path. MenuTest builds its menu from scene data and reads the order of events
 * from the marks in a sink. ClickRefusalTest builds its canvas in code and counts clicks, mostly
 * to show that unusable targets get none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/toggle.h"
#include "ui/ui_fixture.h"

using engine::Button;
using engine::GameObject;
using engine::Handle;
using engine::InputSystem;
using engine::Vector2;
using uitest::Sink;

namespace {

// A menu from scene data: a button in the middle of the default 1920x1080 screen, covering
// (860, 500)..(1060, 580), with bindings that mark what they were raised for.
constexpr const char* kMenu = R"json({"name": "Menu", "objects": [
  {"name": "Sink", "components": [{"type": "Sink"}]},
  {"name": "Events", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "sizeDelta": [200, 80]},
      {"type": "Image"},
      {"type": "Button", "onClick": [
        {"target": "Sink", "component": "Sink", "op": "Mark", "args": ["onClick"]}]},
      {"type": "EventTrigger", "entries": [
        {"eventID": "PointerClick", "callback": [
          {"target": "Sink", "component": "Sink", "op": "Mark", "args": ["click"]}]},
        {"eventID": "PointerUp", "callback": [
          {"target": "Sink", "component": "Sink", "op": "Mark", "args": ["up"]}]},
        {"eventID": "PointerDown", "callback": [
          {"target": "Sink", "component": "Sink", "op": "Mark", "args": ["down"]}]},
        {"eventID": "Select", "callback": [
          {"target": "Sink", "component": "Sink", "op": "Mark", "args": ["select"]}]},
        {"eventID": "PointerEnter"}]}]}]}]})json";

// Starts the menu scene and keeps handles to the button's object and to the sink. Marks pile up
// over a test, so tests clear them before each new part.
class MenuTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Start({{"menu", kMenu}});
    play_ = Handle<GameObject>(engine().Find("Canvas/Play"));
    sink_ = Handle<Sink>(engine().Find("Sink")->GetComponent<Sink>());
    ASSERT_TRUE(play_);
    // This listener is added in code next to the binding from the scene. Its own mark shows that
    // both run, the scene's first.
    play_->GetComponent<Button>()->onClick.AddListener([this] { sink_->Mark("listener"); });
  }
  Handle<GameObject> play_;
  Handle<Sink> sink_;
};

TEST_F(MenuTest, QueuedClickRaisesTriggerEntriesSelectsAndCallsOnClick) {
  // A queued click goes through the whole sequence of press, selection, release and click within
  // one frame. The PointerEnter entry has no callback and so leaves no mark.
  const auto refused = Frame([this](InputSystem& in) { in.QueueClick(play_); });
  EXPECT_TRUE(refused.empty());
  EXPECT_EQ(sink_->marks,
            (std::vector<std::string>{"down", "select", "up", "onClick", "listener", "click"}));
  EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), play_);

  sink_->marks.clear();
  Frame([this](InputSystem& in) { in.QueueClick(play_); });  // already selected: no Select
  EXPECT_EQ(sink_->marks, (std::vector<std::string>{"down", "up", "onClick", "listener", "click"}));
}

TEST_F(MenuTest, ClicksAndNewTouchesAreSeenAmongFramesWhereFingersOnlyRest) {
  // Touch 1 stays down for the whole test. Frames in which it only rests or moves must not keep
  // later input from being noticed.
  Frame([](InputSystem& in) { in.TouchDown(1, {100, 100}); });  // off the button, then resting
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(sink_->marks.empty());
  Frame([this](InputSystem& in) { in.QueueClick(play_); });
  EXPECT_EQ(std::count(sink_->marks.begin(), sink_->marks.end(), "onClick"), 1);

  sink_->marks.clear();
  // These moves stay left of the button, whose edge is at x = 860, so they add no marks.
  for (int i = 0; i < 3; ++i) Frame([](InputSystem& in) { in.TouchMove(1, {120, 100}); });
  // A second finger lands on the middle of the button while the first is still down.
  Frame([](InputSystem& in) { in.TouchDown(2, {960, 540}); });
  EXPECT_EQ(sink_->marks, (std::vector<std::string>{"down"}));  // already selected: no Select
  Frame();
  Frame([](InputSystem& in) { in.TouchUp(2); });
  EXPECT_EQ(sink_->marks, (std::vector<std::string>{"down", "up", "onClick", "listener", "click"}));
}

TEST_F(MenuTest, TouchThatBeginsAndEndsOverTheButtonClicksIt) {
  struct Case {
    const char* what;
    Vector2 from, to;
    bool sameFrame;
    int clicks;
  };
  // The button spans 860 to 1060 across and 500 to 580 up, so (1050, 570) is just inside and
  // (1200, 520) is past its right edge. A click needs both the start and the end over the button.
  const std::vector<Case> cases = {
      {"inside to inside", {900, 520}, {1050, 570}, false, 1},
      {"tap within one frame", {960, 540}, {960, 540}, true, 1},
      {"inside to outside", {900, 520}, {1200, 520}, false, 0},
      {"outside to inside", {100, 100}, {900, 520}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sink_->marks.clear();
    Frame([&](InputSystem& in) {
      // Press and release arrive before the same frame runs, so looking only at the state left at
      // the end would miss the tap.
      in.TouchDown(0, c.from);
      if (c.sameFrame) in.TouchUp(0);
    });
    if (!c.sameFrame) {
      Frame([&](InputSystem& in) { in.TouchMove(0, c.to); });
      Frame([](InputSystem& in) { in.TouchUp(0); });
    }
    // One more frame without input, so that a click raised late or twice would be counted.
    Frame();
    EXPECT_EQ(std::count(sink_->marks.begin(), sink_->marks.end(), "onClick"), c.clicks);
  }
}

TEST_F(MenuTest, AHeldTouchIsPressedWhenItBeginsAndReleasedWhereverItEnds) {
  struct Case {
    const char* what;
    Vector2 to;
    bool cancel;
    std::vector<std::string> atEnd;  // what the end adds after the press
  };
  const std::vector<Case> cases = {
      {"lifted over the button", {960, 540}, false, {"up", "onClick", "listener", "click"}},
      {"lifted off the button", {1200, 520}, false, {"up"}},
      {"cancelled", {960, 540}, true, {"up"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case leaves the button selected. Without clearing that, later presses would not
    // mark "select" and the expected lists would not match.
    engine::EventSystem::current()->SetSelectedGameObject(nullptr);
    sink_->marks.clear();
    Frame([](InputSystem& in) { in.TouchDown(0, {960, 540}); });
    EXPECT_EQ(sink_->marks, (std::vector<std::string>{"down", "select"}));  // held from here on
    Frame([&](InputSystem& in) { in.TouchMove(0, c.to); });
    // Moving the held touch, even off the button, adds nothing to the two marks of the press.
    EXPECT_EQ(sink_->marks.size(), 2u);
    Frame([&](InputSystem& in) {
      if (c.cancel) {
        // A cancelled touch still releases the button, so "up" is marked, but it does not click
        // even though it ends over it.
        in.TouchCancel(0);
      } else {
        in.TouchUp(0);
      }
    });
    std::vector<std::string> expected{"down", "select"};
    expected.insert(expected.end(), c.atEnd.begin(), c.atEnd.end());
    EXPECT_EQ(sink_->marks, expected);
  }
}

TEST_F(MenuTest, GraphicAboveTheButtonTakesTheTouch) {
  GameObject& cover = engine().CreateObject("Cover", engine().Find("Canvas"));
  auto& rt = cover.AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with no extra size stretch the cover over the whole canvas. Being
  // added after the button, it lies above it.
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  cover.AddComponent<engine::Image>();
  Frame([](InputSystem& in) { in.TouchDown(0, {960, 540}); });
  Frame([](InputSystem& in) { in.TouchUp(0); });
  EXPECT_TRUE(sink_->marks.empty());

  // The image stays in place but no longer takes pointers, so the same touch now reaches the
  // button below.
  cover.GetComponent<engine::Image>()->raycastTarget = false;
  Frame([](InputSystem& in) { in.TouchDown(0, {960, 540}); });
  Frame([](InputSystem& in) { in.TouchUp(0); });
  EXPECT_EQ(std::count(sink_->marks.begin(), sink_->marks.end(), "onClick"), 1);
}

TEST_F(MenuTest, RaycastsFollowCanvasGroupsAndCanvasesAddedOrChangedBetweenThem) {
  GameObject& canvas = *engine().Find("Canvas");
  engine::CanvasGroup* outer = nullptr;
  engine::CanvasGroup* inner = nullptr;
  // The steps build on each other: each one changes the state left by those before it, so their
  // order matters. The last field says whether the pointer must be found over the UI afterwards.
  const struct Step {
    const char* what;
    std::function<void()> change;
    bool over;
  } steps[] = {
      {"as built", [] {}, true},
      {"a group letting pointers through added above",
       [&] {
         outer = &canvas.AddComponent<engine::CanvasGroup>();
         outer->blocksRaycasts = false;
       },
       false},
      {"that group blocks again", [&] { outer->blocksRaycasts = true; }, true},
      {"it lets through but is disabled",
       [&] {
         // The group's own setting would let pointers through, but a disabled group must not
         // count, so the button is hit.
         outer->blocksRaycasts = false;
         outer->SetEnabled(false);
       },
       true},
      {"enabled again", [&] { outer->SetEnabled(true); }, false},
      {"a group on the button ignores the ones above",
       [&] {
         // The outer group still lets pointers through. Ignoring it leaves only this new group,
         // whose untouched blocksRaycasts makes the button count again.
         inner = &play_->AddComponent<engine::CanvasGroup>();
         inner->ignoreParentGroups = true;
       },
       true},
      {"it stops ignoring them", [&] { inner->ignoreParentGroups = false; }, false},
      {"the outer group is destroyed", [&] { engine().Destroy(*outer); }, true},
      {"the canvas turns world-space",
       [&] { canvas.GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace; },
       false},
      {"back on the screen, then the canvas removed",
       [&] {
         // The canvas goes back to screen space before it is removed, so that the miss comes from
         // its absence and not from the world-space mode of the step before.
         auto* c = canvas.GetComponent<engine::Canvas>();
         c->renderMode = engine::RenderMode::ScreenSpaceOverlay;
         engine().Destroy(*c);
       },
       false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // A frame runs between change and query, so an answer kept from an earlier step would be
    // caught here.
    Frame();
    EXPECT_EQ(ui().IsPointerOverUi({960, 540}), step.over);
  }
}

// Builds a canvas with one button in code and counts its clicks. SetUp can run again within a test
// to get a fresh scene.
class ClickRefusalTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    StartEmpty();
    canvas_ = Handle<GameObject>(MakeCanvas());
    button_ = Handle<Button>(MakeButton(*canvas_, "Ok", {10, 10}, {100, 40}));
    button_->onClick.AddListener([this] { ++clicks_; });
  }
  Handle<GameObject> canvas_;
  Handle<Button> button_;
  int clicks_ = 0;
};

TEST_F(ClickRefusalTest, ClickOnAnUnusableObjectIsReportedAndDoesNothing) {
  struct Case {
    const char* reason;
    // Makes the target unusable in one way and returns the object to click, which is the canvas
    // itself in the case without a button.
    std::function<GameObject*(GameObject& canvas, Button& button)> setup;  // the click target
  };
  // The first two cases give the same reason: an object counts as inactive whether it was switched
  // off itself or the canvas above it was.
  const std::vector<Case> cases = {
      {"inactive",
       [](GameObject&, Button& b) {
         b.gameObject().SetActive(false);
         return &b.gameObject();
       }},
      {"inactive",
       [](GameObject& c, Button& b) {
         c.SetActive(false);
         return &b.gameObject();
       }},
      {"not interactable",
       [](GameObject&, Button& b) {
         b.interactable = false;
         return &b.gameObject();
       }},
      {"not interactable (canvas group)",
       [](GameObject& c, Button& b) {
         c.AddComponent<engine::CanvasGroup>().interactable = false;
         return &b.gameObject();
       }},
      {"button disabled",
       [](GameObject&, Button& b) {
         b.SetEnabled(false);
         return &b.gameObject();
       }},
      {"canvas disabled",
       [](GameObject& c, Button& b) {
         c.GetComponent<engine::Canvas>()->SetEnabled(false);
         return &b.gameObject();
       }},
      {"no button", [](GameObject& c, Button&) { return &c; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Each case spoils the scene, so it is rebuilt. TearDown comes first because the framework has
    // already run SetUp, and the last SetUp is matched by the framework's own TearDown. The click
    // count is not reset and must stay 0 through all cases.
    TearDown();
    SetUp();
    GameObject* target = c.setup(*canvas_, *button_);
    const std::string path = target->Path();
    const auto refused = Frame([&](InputSystem& in) { in.QueueClick(Handle<GameObject>(target)); });
    // An assertion rather than an expectation, because the next lines read the first element.
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].reason, c.reason);
    EXPECT_EQ(refused[0].path, path);
    EXPECT_EQ(clicks_, 0);
  }
}

TEST_F(ClickRefusalTest, ClickOnADestroyedObjectIsReportedAndTheRestStillRun) {
  // The handle is taken while the object is alive and queued after it is gone, so the click has a
  // target that no longer resolves.
  const Handle<GameObject> gone(&MakeButton(*canvas_, "Gone", {200, 10}, {100, 40}).gameObject());
  engine().Destroy(*gone);
  Frame();
  const auto refused = Frame([&](InputSystem& in) {
    // The dead target comes first, which shows that refusing it does not stop the valid click
    // behind it.
    in.QueueClick(gone);
    in.QueueClick(Handle<GameObject>(&button_->gameObject()));
  });
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].reason, "destroyed");
  // The object's path can no longer be asked for, so a fixed text stands in its place.
  EXPECT_EQ(refused[0].path, "(destroyed)");
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ClickRefusalTest, ClickFlipsAToggleAndNotifiesTheNewState) {
  auto& toggle = MakeImage(*canvas_, "Sound", {200, 10}, {40, 40}).AddComponent<engine::Toggle>();
  std::vector<bool> seen;
  toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  const Handle<GameObject> target(&toggle.gameObject());
  Frame([&](InputSystem& in) { in.QueueClick(target); });
  Frame([&](InputSystem& in) { in.QueueClick(target); });
  // The toggle starts switched on, so the first click reports false and the second true. Each call
  // passes the state after the flip.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(toggle.isOn());
}

}  // namespace
