/*
 * Drives the input system frame by frame and checks what readers then see of touches, the mouse
 * that follows them, taps, buttons, keys and axes. A test hands Frame a lambda of driver writes,
 * which runs as the engine's input step, and reads the result once the frame has returned. The
 * InputSystem lives in the engine's state and carries over from frame to frame, so the order of
 * the frames within a test matters. Key names are checked on their own, without an engine.
 */
#include "engine/input/input_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/input/input.h"
#include "engine/input/kept_input.h"
#include "engine/input/key_code.h"

using engine::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// Runs frames whose input step is what the test drives (the frame calls BeginFrame first).
class InputTest : public enginetest::EngineFixture {
 protected:
  // The base SetUp registers the component types, so it comes before the engine is started.
  void SetUp() override {
    EngineFixture::SetUp();
    StartEmpty();
  }
  InputSystem& input() { return engine().State<InputSystem>(); }
  // Installs a new input step on each call, so the writes of an earlier frame are not repeated.
  // With no drive the frame still runs, which lets phases and down or up flags move on. The lambda
  // keeps its own copy of drive because the step stays installed after this returns, and it tests
  // drive first because calling an empty std::function throws.
  void Frame(std::function<void(InputSystem&)> drive = {}) {
    engine().SetInputStep([this, drive] {
      if (drive) drive(input());
    });
    engine().RunFrame();
  }
  std::size_t warnings() { return engine().log().count(engine::LogLevel::Warning); }
};

// Follows one finger from Began through Moved, Stationary and Ended until it is gone, one frame
// for each.
TEST_F(InputTest, TouchGoesThroughItsPhasesOverFramesAndTheMouseFollowsIt) {
  const float frame = static_cast<float>(engine().frameTime());
  Frame([](InputSystem& in) { in.TouchDown(3, {100, 100}); });
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 3);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, Vector2(100, 100));
  EXPECT_EQ(t.deltaPosition, Vector2(0, 0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
  EXPECT_TRUE(Input::anyKey());

  Frame([](InputSystem& in) {
    in.TouchMove(3, {104, 98});
    in.TouchMove(3, {110, 95});  // moves within one frame add up
  });
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, Vector2(110, 95));
  // The delta is measured from the last frame's position: (100, 100) to (110, 95) gives (10, -5).
  // Measured from the previous move it would be (6, -3).
  EXPECT_EQ(t.deltaPosition, Vector2(10, -5));
  EXPECT_FLOAT_EQ(t.deltaTime, frame);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(110, 95, 0));

  // A frame without writes turns the touch Stationary and clears its delta, but keeps its
  // position.
  Frame();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Stationary);
  EXPECT_EQ(t.position, Vector2(110, 95));
  EXPECT_EQ(t.deltaPosition, Vector2(0, 0));

  // A lifted finger is still reported for one frame, as Ended, so readers can see it end. The
  // mouse button already reads as not held in that same frame.
  Frame([](InputSystem& in) { in.TouchUp(3); });
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  // Only the frame after Ended drops the touch, and from then on index 0 is out of range.
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::touches().empty());
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::anyKey());
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(110, 95, 0));  // stays where it was
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, FingersKeepTheirOrderAndSingleTouchModeReportsTheFirst) {
  // The higher id goes down first, so the checks tell order of arrival from order of id.
  Frame([](InputSystem& in) {
    in.TouchDown(7, {10, 10});
    in.TouchDown(2, {500, 500});
  });
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);

  // Two frames are needed: the first reports finger 7 as Ended and the second drops it. Finger 2
  // then moves up to index 0 and the mouse jumps to it.
  Frame([](InputSystem& in) { in.TouchUp(7); });
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(500, 500, 0));

  // Finger 4 arrives after finger 2, so single-touch mode goes on reporting finger 2. The switch
  // acts at once, without another frame.
  Frame([](InputSystem& in) { in.TouchDown(4, {0, 0}); });
  Input::SetMultiTouchEnabled(false);
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}

// Readers that act only on a touch beginning or ending ask first; each frame must answer for
// the fingers reported then.
TEST_F(InputTest, ATouchBeganOrOverIsSeenOnlyOnTheFramesItBeginsOrEnds) {
  struct Case {
    const char* what;
    void (*drive)(InputSystem&);
    bool seen;
  };
  // The cases form one sequence, each starting from the fingers the one before left, so they can't
  // be reordered or run alone.
  const Case cases[] = {
      {"one finger down",
       [](InputSystem& in) {
         in.TouchDown(1, {10, 10});
       },
       true},
      {"it moves",
       [](InputSystem& in) {
         in.TouchMove(1, {20, 10});
       },
       false},
      {"it stays", [](InputSystem&) {}, false},
      {"a second finger down",
       [](InputSystem& in) {
         in.TouchDown(2, {50, 50});
       },
       true},
      {"the first lifts", [](InputSystem& in) { in.TouchUp(1); }, true},
      {"the second stays", [](InputSystem&) {}, false},
      {"the second is cancelled", [](InputSystem& in) { in.TouchCancel(2); }, true},
      {"no finger", [](InputSystem&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frame(c.drive);
    // One finger beginning or ending is enough, even while another rests, and a cancelled touch
    // counts as over.
    EXPECT_EQ(engine().State<InputSystem>().AnyTouchBeganOrOver(), c.seen);
  }
  // Finger 5 is resting when finger 6 begins, so the answer is false only if the check skips
  // finger 6.
  Frame([](InputSystem& in) { in.TouchDown(5, {0, 0}); });
  Frame([](InputSystem& in) { in.TouchDown(6, {9, 9}); });
  Input::SetMultiTouchEnabled(false);
  EXPECT_FALSE(engine().State<InputSystem>().AnyTouchBeganOrOver())
      << "a finger that single-touch mode does not report is not seen either";
}

TEST_F(InputTest, QuickTapsNearEachOtherCountUp) {
  // A tap takes two frames and its count is read on the first. Finger 0 can be used again by the
  // next tap because that tap's first frame drops the ended touch before the new down.
  auto tap = [this](Vector2 at) {
    Frame([at](InputSystem& in) { in.TouchDown(0, at); });
    const int count = Input::GetTouch(0).tapCount;
    Frame([](InputSystem& in) { in.TouchUp(0); });
    return count;
  };
  // The second and third taps land about 11 and 5 units from the one before and count up; the
  // fourth is 588 away and starts again at 1.
  EXPECT_EQ(tap({300, 300}), 1);
  EXPECT_EQ(tap({310, 305}), 2);
  EXPECT_EQ(tap({312, 300}), 3);
  EXPECT_EQ(tap({900, 300}), 1);  // too far
  // The next tap is at the same spot as the last, so only the time that has passed can reset the
  // count.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(tap({900, 300}), 1);  // too late
}

TEST_F(InputTest, DriverOperationsThatDoNotFitAreRefusedAndChangeNothing) {
  // Leaves finger 1 as Began and finger 5 as Ended, since a finger that goes down and up within
  // one frame is still reported.
  Frame([](InputSystem& in) {
    in.TouchDown(1, {50, 50});
    in.TouchDown(5, {60, 60});
    in.TouchUp(5);
  });
  struct Case {
    const char* what;
    std::function<bool(InputSystem&)> op;
  };
  const std::vector<Case> cases = {
      {"down on a finger already touching",
       [](InputSystem& in) {
         return in.TouchDown(1, {0, 0});
       }},
      {"down on a finger lifted this frame",
       [](InputSystem& in) {
         return in.TouchDown(5, {0, 0});
       }},
      {"move of an unknown finger",
       [](InputSystem& in) {
         return in.TouchMove(9, {0, 0});
       }},
      {"move of a lifted finger",
       [](InputSystem& in) {
         return in.TouchMove(5, {0, 0});
       }},
      {"up of an unknown finger", [](InputSystem& in) { return in.TouchUp(9); }},
      {"cancel of a lifted finger", [](InputSystem& in) { return in.TouchCancel(5); }},
  };
  // The operations are called directly and no frame runs in between, so each case meets the same
  // two touches.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = warnings();
    EXPECT_FALSE(c.op(input()));
    // Each refusal logs exactly one warning as well as returning false.
    EXPECT_EQ(warnings(), before + 1);
    const std::vector<Touch> now = Input::touches();
    // Stops the test on a wrong count, because the checks below index both touches.
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0].position, Vector2(50, 50));
    EXPECT_EQ(now[0].phase, TouchPhase::Began);
    EXPECT_EQ(now[1].phase, TouchPhase::Ended);
  }
}

TEST_F(InputTest, ButtonsAndKeysAreDownOnTheirFirstFrameAndUpOnTheirRelease) {
  struct Step {
    std::vector<bool> writes;  // what the driver sets this frame, in order
    bool held, down, up;
  };
  // Frame 2 writes true to a button already held, which must not read as a second press. Frame 5
  // writes true and then false: the button ends up not held, yet down and up both read true, so a
  // press shorter than a frame is not lost.
  const std::vector<Step> steps = {
      {{true}, true, true, false},   {{}, true, false, false},  {{true}, true, false, false},
      {{false}, false, false, true}, {{}, false, false, false}, {{true, false}, false, true, true},
      {{}, false, false, false},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    // Capturing i by reference works because the step runs before Frame returns, and the next call
    // replaces it.
    Frame([&](InputSystem& in) {
      for (bool w : steps[i].writes) {
        in.SetButton("Fire1", w);
        in.SetKey(KeyCode::Space, w);
      }
    });
    EXPECT_EQ(Input::GetButton("Fire1"), steps[i].held);
    EXPECT_EQ(Input::GetButtonDown("Fire1"), steps[i].down);
    EXPECT_EQ(Input::GetButtonUp("Fire1"), steps[i].up);
    EXPECT_EQ(Input::GetKey(KeyCode::Space), steps[i].held);
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), steps[i].down);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), steps[i].up);
    EXPECT_EQ(Input::anyKeyDown(), steps[i].down);
    // Names and keys that the driver has not written read as not held.
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  }
}

TEST_F(InputTest, AxisHoldsItsValueUntilChanged) {
  // Set once and read two frames later: an axis keeps its value, unlike the down and up flags,
  // which last one frame.
  Frame([](InputSystem& in) { in.SetAxis("Horizontal", 0.25f); });
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.25f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.25f);
  // Values are held to the range -1 to 1, so -3 reads as -1. An axis that was not set reads 0.
  Frame([](InputSystem& in) { in.SetAxis("Horizontal", -3.0f); });
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, KeptReadsFollowTheirNamesWhenSetLaterAndAmongNewNames) {
  // Both readers are made before their names exist, so they have to find them once a driver sets
  // them.
  engine::KeptAxis look("Look");
  engine::KeptButton fire("Fire1");
  // Not set yet: nothing to read, and reading adds no name (readers by name stay as fast).
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_EQ(look.Read(input()), 0.0f);
    EXPECT_FALSE(fire.held(input()));
  }
  EXPECT_EQ(input().axisNameCount(), 0u);
  EXPECT_EQ(input().buttonNameCount(), 0u);
  EXPECT_FALSE(input().FindAxis("Look").has_value());
  // Eight other names appear while "Look" and "Fire1" are still missing, so a reader that goes by
  // a change in the names has to search again and still find nothing.
  Frame([](InputSystem& in) {
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H"}) {
      in.SetAxis(name, 0.5f);
      in.SetButton(name, false);
    }
  });
  EXPECT_EQ(look.Read(input()), 0.0f);  // looked for again among the new names: still missing
  Frame([](InputSystem& in) {
    in.SetAxis("Look", 4.0f);
    in.SetButton("Fire1", true);
  });
  EXPECT_EQ(look.Read(input()), 1.0f);  // clamped like the read by name
  EXPECT_TRUE(fire.held(input()));
  EXPECT_TRUE(fire.down(input()));
  // Made for a name that already exists and is not pressed, unlike the two readers above.
  engine::KeptButton late("H");
  // Names added after "Look" was found must not make the reader return the value of another axis.
  Frame([](InputSystem& in) {
    for (const char* name : {"I", "J", "K"}) in.SetAxis(name, 0.0f);  // names added after
    in.SetAxis("Look", -0.25f);
    in.SetButton("Fire1", false);
    in.SetButton("H", true);
  });
  EXPECT_EQ(look.Read(input()), -0.25f);
  EXPECT_EQ(look.Read(input()), Input::GetAxis("Look"));
  EXPECT_FALSE(fire.held(input()));
  EXPECT_TRUE(fire.up(input()));
  EXPECT_TRUE(late.down(input()));
  EXPECT_EQ(late.down(input()), Input::GetButtonDown("H"));
}

TEST_F(InputTest, TheButtonCountMovesExactlyWhenSomeButtonReadsDifferently) {
  struct Step {
    std::vector<bool> writes;  // what the driver sets on "Fire1" this frame, in order
    bool changed;              // some button's held, down or up flag differs from last frame
  };
  // Only a flag that reads differently counts, not a write. A press and release in one frame
  // changes down and up, the next frame clears them, and writing false to a released button then
  // changes nothing.
  const std::vector<Step> steps = {
      {{true}, true},        {{}, true},       // down, then its down flag clears
      {{}, false},           {{true}, false},  // held stays held: nothing to see
      {{false}, true},       {{}, true},      {{}, false},
      {{true, false}, true}, {{}, true},      {{false}, false},
  };
  // The starting value doesn't matter; each frame is compared with the one before it.
  uint64_t before = input().buttonsVersion();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    Frame([&](InputSystem& in) {
      for (bool w : steps[i].writes) in.SetButton("Fire1", w);
    });
    EXPECT_EQ(input().buttonsVersion() != before, steps[i].changed);
    before = input().buttonsVersion();
  }
}

TEST(KeyCodeNames, EveryKeyRoundTripsAndUnknownNamesAreRejected) {
  // Relies on the key codes running from 0 to kKeyCodeCount - 1 without gaps, since each number is
  // cast to a key.
  for (int i = 0; i < engine::kKeyCodeCount; ++i) {
    const auto key = static_cast<KeyCode>(i);
    EXPECT_EQ(engine::KeyCodeFromName(engine::ToString(key)), key) << engine::ToString(key);
  }
  EXPECT_EQ(engine::KeyCodeFromName("Escape"), KeyCode::Escape);
  EXPECT_EQ(engine::KeyCodeFromName("Alpha7"), KeyCode::Alpha7);
  // Names match in full and by case, so a lower-case or longer spelling gives no key.
  EXPECT_EQ(engine::KeyCodeFromName("escape"), std::nullopt);
  EXPECT_EQ(engine::KeyCodeFromName(""), std::nullopt);
  EXPECT_EQ(engine::KeyCodeFromName("Alpha10"), std::nullopt);
}

}  // namespace
