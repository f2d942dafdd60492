/*
 * Checks animator components from the outside: each fixture-based case builds a small scene from
 * JSON, moves the animation system by hand with chosen frame times, and compares state names,
 * normalised times, parameter values, received events and logged messages. Scene data names
 * component types and event ops by string, so the fixture registers the helper components before a
 * scene is started. Messages above Info level gather in a list that belongs to the running test.
 * The expected times follow from the frame time, the speeds and the state length, so changing a
 * number in the JSON usually means working out the expectations again.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/known_bool.h"
#include "engine/animation/register_animation.h"
#include "engine/content/content.h"
#include "engine/engine_fixture.h"

using namespace enginetest;
using engine::Animator;
using engine::AnimatorStateInfo;
using engine::GameObject;
using engine::LogLevel;

namespace {

// Receives animation events: records each call with its argument.
class EventReceiver : public engine::Component {
 public:
  std::vector<std::string> calls;
  void Mark(const std::string& arg) { calls.push_back(arg); }
  // Takes no argument, unlike Mark, so tests can bind an event to an op that ignores the argument
  // its data carries.
  void Tick() { calls.push_back("tick"); }
};

// On an event, turns object B off and object D on.
class Switcher : public engine::Component {
 public:
  // Called from an animation event, so both changes happen while the animation system is in the
  // middle of a step. The scene must hold objects B and D, as the lookups are dereferenced
  // unchecked.
  void Switch() {
    engine().FindByPath("B")->SetActive(false);
    engine().FindByPath("D")->SetActive(true);
  }
};

// On an event, turns object B off and on again, or destroys it at once.
class Reshuffler : public engine::Component {
 public:
  // Both calls run inside one event, so by the time the step goes on B is enabled again, though it
  // left and came back while the step was under way.
  void Bounce() {
    engine().FindByPath("B")->SetActive(false);
    engine().FindByPath("B")->SetActive(true);
  }
  // Destroys B within the event itself, so the object is already gone when the step would reach
  // its animator.
  void Drop() { engine().DestroyNow(*engine().FindByPath("B")); }
};

// Shared base for the animator cases. A test starts a scene, then calls Step and reads animators
// or received calls by object name. The lookups dereference what they find, so the named object
// and component must exist.
class AnimatorTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterAnimationComponents(engine::Registry::Global());
    // The strings given here are what the JSON uses for component types and for the "op" of an
    // event; renaming one means changing the scene data in the tests as well.
    engine::Registry::Global()
        .Register<EventReceiver>("EventReceiver")
        .Op("Mark", &EventReceiver::Mark)
        .Op("Tick", &EventReceiver::Tick);
    engine::Registry::Global().Register<Switcher>("Switcher").Op("Switch", &Switcher::Switch);
    engine::Registry::Global()
        .Register<Reshuffler>("Reshuffler")
        .Op("Bounce", &Reshuffler::Bounce)
        .Op("Drop", &Reshuffler::Drop);
  }

  // A scene with one object per entry (name -> Animator fields as a JSON object), each also
  // carrying an EventReceiver.
  void StartScene(const std::vector<std::pair<std::string, std::string>>& objects) {
    // Each `fields` string loses its opening brace so that its members can follow "type" in the
    // component object, while its own closing brace ends that object. For example {"states": []}
    // becomes {"type": "Animator", "states": []}. The entry must therefore hold at least one
    // member, or a stray comma is left.
    std::string list;
    for (const auto& [name, fields] : objects) {
      list += (list.empty() ? "" : ", ") + std::string(R"({"name": ")") + name +
              R"(", "components": [{"type": "Animator", )" + fields.substr(fields.find('{') + 1) +
              R"(, {"type": "EventReceiver"}]})";
    }
    Start({{"s", R"({"name": "S", "objects": [)" + list + "]}"}});
    // Attached after Start, so messages logged while the scene is being started are not collected.
    // Errors that tests expect in `logged_` have to come from later use of the animator.
    engine().log().AddListener([this](LogLevel level, const std::string& text) {
      if (level != LogLevel::Info) logged_.push_back(text);
    });
  }
  Animator& StartWith(const std::string& fields) {
    StartScene({{"A", fields}});
    return animator("A");
  }
  Animator& animator(const std::string& name) {
    return *engine().FindByPath(name)->GetComponent<Animator>();
  }
  // Returns the component's own list, so a test can clear it between phases. The reference belongs
  // to the current scene's object and has to be fetched again after a scene is reloaded.
  std::vector<std::string>& calls(const std::string& name = "A") {
    return engine().FindByPath(name)->GetComponent<EventReceiver>()->calls;
  }
  // Steps the animation system directly instead of running whole engine frames, so `dt` is exactly
  // the time animators receive. Splitting a duration over `times` matters where transitions are
  // checked once per step.
  void Step(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) engine().State<engine::AnimationSystem>().Step(dt);
  }

  // Grows over the whole test. Cases that look at one phase only clear it first.
  std::vector<std::string> logged_;
};

// Idle comes first and no default state is named, so animators begin there. The Jump transition
// starts from Any, which includes Jump itself: a trigger that was not consumed would enter it
// again. Exit time 1.0 is normalised, so with length 0.5 it falls half a second in. No transition
// uses Other, which shows what happens to an unused trigger.
constexpr const char* kJump = R"({
  "states": [{"name": "Idle", "length": 1.0, "loop": true},
             {"name": "Jump", "length": 0.5}],
  "parameters": [{"name": "Jump", "type": "Trigger"}, {"name": "Other", "type": "Trigger"},
                 {"name": "Forward", "type": "Float", "default": 0.25}],
  "transitions": [
    {"from": "Any", "to": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}]},
    {"from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1.0}]})";

// The first target is approached from below (0.25 to 1.0) and the second from above (about 1.0 to
// -0.5). Multiplying by `sign` lets the same two comparisons serve both directions.
TEST_F(AnimatorTest, DampedFloatApproachesTargetWithoutOvershootFromEitherSide) {
  Animator& a = StartWith(kJump);
  EXPECT_FLOAT_EQ(a.GetFloat("Forward"), 0.25f) << "starts at its default";
  for (float target : {1.0f, -0.5f}) {
    float previous = a.GetFloat("Forward");
    const float sign = target > previous ? 1.0f : -1.0f;
    // The last two arguments are the damping time and the frame time. For the rise from 0.25 to
    // 1.0 the distance is 0.75, so this first call must move the value by less than 0.375.
    a.SetFloat("Forward", target, 0.1f, 1.0f / 60.0f);
    const float first = a.GetFloat("Forward");
    EXPECT_LT(std::abs(first - previous), 0.5f * std::abs(target - previous))
        << "one frame moves only part of the way";
    // `previous` still holds the value from before the first call, so the first pass compares
    // across two calls. With that call, 121 frames of 1/60 s make about two seconds. The
    // comparisons have no tolerance: passing the target by even a rounding error fails.
    for (int i = 0; i < 120; ++i) {
      a.SetFloat("Forward", target, 0.1f, 1.0f / 60.0f);
      const float v = a.GetFloat("Forward");
      ASSERT_GE(sign * (v - previous), 0.0f) << "moves monotonically, frame " << i;
      ASSERT_LE(sign * (v - target), 0.0f) << "never passes the target, frame " << i;
      previous = v;
    }
    EXPECT_NEAR(a.GetFloat("Forward"), target, 1e-3f) << "settles within two seconds";
  }
  a.SetFloat("Forward", 3.0f);
  EXPECT_FLOAT_EQ(a.GetFloat("Forward"), 3.0f) << "undamped sets at once";
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnAndChangeNothing) {
  Animator& a = StartWith(kJump);
  a.SetFloat("Speed", 2.0f);
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.0f);
  a.SetBool("Forward", true);
  EXPECT_FLOAT_EQ(a.GetFloat("Forward"), 0.25f);
  // Setting the missing Speed and reading it warn once each, with the same text. The third message
  // comes from writing a bool to the float Forward; reading Forward as a float adds none.
  ASSERT_EQ(logged_.size(), 3u);
  EXPECT_EQ(logged_[0], "Parameter 'Speed' does not exist.");
  EXPECT_EQ(logged_[1], "Parameter 'Speed' does not exist.");
  EXPECT_NE(logged_[2].find("'Forward'"), std::string::npos);
}

// Names are told apart by every byte, whatever their length.
TEST_F(AnimatorTest, ParameterNamesMatchOnlyWhenEqualAtEveryLength) {
  // Lengths run from 1 to 17 bytes, with pairs that differ only in the last byte at lengths 4, 8
  // and 11, and with names that are prefixes of longer ones. The index of a name is its default
  // value, so a mix-up shows as the wrong number.
  const std::vector<std::string> names = {"a",
                                          "ab",
                                          "abc",
                                          "abcd",
                                          "abce",
                                          "abcdefg",
                                          "abcdefgh",
                                          "abcdefgi",
                                          "abcdefghijk",
                                          "abcdefghijl",
                                          "abcdefghijklmnopq"};
  std::string declared;
  for (std::size_t i = 0; i < names.size(); ++i) {
    declared += (i == 0 ? "" : ", ") + std::string(R"({"name": ")") + names[i] +
                R"(", "type": "Int", "default": )" + std::to_string(i) + "}";
  }
  Animator& a = StartWith(R"({"states": [{"name": "S"}], "parameters": [)" + declared + "]}");
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(a.GetInteger(names[i]), static_cast<int>(i));
  }
  // The default of "a" is 0, which is also what a missing parameter returns, so its value alone
  // does not prove it was found. The empty log does.
  ASSERT_TRUE(logged_.empty());
  // Near misses: a difference in the first byte ("xbcd"), in the last ("abcdefgj"), in the middle
  // ("abcdefghXjk"), and a 16-byte prefix of the 17-byte name. Each must be reported under its own
  // text, the empty name included.
  for (const char* miss : {"", "b", "abd", "xbcd", "abcf", "abcdefx", "xbcdefgh", "abcdefgj",
                           "abcdefghijm", "abcdefghXjk", "abcdefghijklmnopr", "abcdefghijklmnop"}) {
    SCOPED_TRACE(miss);
    logged_.clear();
    EXPECT_EQ(a.GetInteger(miss), 0);
    EXPECT_EQ(logged_,
              (std::vector<std::string>{"Parameter '" + std::string(miss) + "' does not exist."}));
  }
}

TEST_F(AnimatorTest, TriggerTakesItsTransitionOnceAndIsConsumed) {
  Animator& a = StartWith(kJump);
  Step(0.1f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // Setting a trigger does not change the state by itself; the next step takes the transition.
  // That step leaves Jump at time 0, and the one after adds 0.1 / 0.5 = 0.2.
  a.SetTrigger("Jump");
  a.SetTrigger("Other");
  Step(0.1f);
  AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Jump"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);
  EXPECT_FALSE(a.GetBool("Jump")) << "consumed by the transition";
  EXPECT_TRUE(a.GetBool("Other")) << "a trigger no transition used stays set";
  Step(0.1f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-6f)
      << "not re-entered: the trigger fired once";
  Step(0.1f, 4);  // Jump reaches its end (0.5 s) and leaves by exit time
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // Half a second more in Idle shows that the spent trigger does not start a second jump through
  // the Any transition.
  Step(0.1f, 5);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// Transitions are looked at again only once a parameter changes; each kind of change counts.
TEST_F(AnimatorTest, ConditionsAreSeenAsSoonAsAParameterChangesAfterQuietSteps) {
  Animator& a = StartWith(R"({
    "states": [{"name": "Idle", "loop": true}, {"name": "Walk", "loop": true},
               {"name": "Run", "loop": true}, {"name": "Stand", "loop": true}],
    "parameters": [{"name": "Walk", "type": "Bool"}, {"name": "Speed", "type": "Float"},
                   {"name": "Stop", "type": "Int"}],
    "transitions": [
      {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walk", "mode": "If"}]},
      {"from": "Walk", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "Greater",
                                                    "threshold": 0.5}]},
      {"from": "Run", "to": "Stand", "conditions": [{"parameter": "Stop", "mode": "Equals",
                                                     "threshold": 2}]}]})");
  // IsName can only confirm a given name, so each state is tried in turn. The "?" makes a failed
  // comparison readable if none matches.
  const auto state = [&] {
    for (const char* name : {"Idle", "Walk", "Run", "Stand"}) {
      if (a.GetCurrentAnimatorStateInfo(0).IsName(name)) return std::string(name);
    }
    return std::string("?");
  };
  // Several steps without a parameter change let the animator settle, so the changes that follow
  // must wake the transition check themselves.
  Step(0.1f, 10);
  a.SetBool("Walk", false);  // the value it has: nothing to see
  Step(0.1f, 3);
  EXPECT_EQ(state(), "Idle");
  a.SetBool("Walk", true);
  Step(0.1f);
  EXPECT_EQ(state(), "Walk");
  // A real change that stays below the 0.5 threshold: the transition is looked at and not taken,
  // and later changes must still be noticed.
  a.SetFloat("Speed", 0.4f);
  Step(0.1f, 5);
  EXPECT_EQ(state(), "Walk");
  // Damping from 0.4 towards 1.0 changes the value on each pass, and the step after it must see
  // that. The limit of ten passes turns a missed change into a failed check instead of an endless
  // loop.
  for (int i = 0; i < 10 && state() == "Walk"; ++i) {
    a.SetFloat("Speed", 1.0f, 0.2f, 0.1f);  // damped: crosses 0.5 after a few steps
    Step(0.1f);
  }
  EXPECT_EQ(state(), "Run");
  // A change to a value that does not match: Equals wants exactly 2, so 1 must leave the animator
  // in Run.
  a.SetInteger("Stop", 1);
  Step(0.1f, 3);
  EXPECT_EQ(state(), "Run");
  a.SetInteger("Stop", 2);
  Step(0.1f);
  EXPECT_EQ(state(), "Stand");
}

// A state with nothing to look at in a step still moves its time, at the speed of each step;
// a state entered from it, by Play or by a transition, has its events and exit times seen.
TEST_F(AnimatorTest, AQuietStateKeepsTimeAtEachStepsSpeedAndStatesEnteredFromItRunInFull) {
  Animator& a = StartWith(R"({
    "states": [{"name": "Loop", "length": 1.0, "loop": true}, {"name": "Marked", "length": 1.0},
               {"name": "Timed", "length": 0.5}],
    "parameters": [{"name": "Go", "type": "Bool"}],
    "transitions": [
      {"from": "Loop", "to": "Timed", "conditions": [{"parameter": "Go", "mode": "If"}]},
      {"from": "Timed", "to": "Loop", "hasExitTime": true, "exitTime": 1.0}],
    "events": [{"state": "Marked", "time": 0.5, "op": "Mark", "arg": "half"}]})");
  const auto time = [&] { return a.GetCurrentAnimatorStateInfo(0).normalizedTime; };
  Step(0.1f, 3);
  a.speed = 2.0f;
  // At speed 2 each step adds 0.2, so the total is 3 x 0.1 + 2 x 0.2 = 0.7. An increment kept from
  // the earlier steps would give 0.5.
  Step(0.1f, 2);
  EXPECT_NEAR(time(), 0.7f, 1e-6f) << "three steps at speed 1, two at speed 2";
  a.speed = 1.0f;

  // Loop has no events and Marked has one at 0.5. The two steps reach 0.3 and 0.6, so the event is
  // passed in the second, and it must not be missed because the state before had nothing to look
  // at.
  a.Play("Marked");
  Step(0.3f, 2);
  EXPECT_EQ(calls(), (std::vector<std::string>{"half"}));

  a.Play("Loop", 0, 0.0f);
  Step(0.1f, 3);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Loop"));
  a.SetBool("Go", true);
  Step(0.1f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Timed"));
  a.SetBool("Go", false);
  // Two steps of 0.25 s fill Timed's length of 0.5 s and reach its exit time. Loop is entered at
  // time 0 in that same step, so the next one brings it to 0.25. Go was cleared first, or Loop
  // would be left again.
  Step(0.25f, 2);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Loop")) << "left Timed at its exit time";
  Step(0.25f);
  EXPECT_NEAR(time(), 0.25f, 1e-6f);
}

// A quiet state keeps the increment of its steps: each step must still move the time by the
// frame time, the speed and the length of the state it is in, whichever of them changed, also
// when another state is entered with the same frame time and speed, or the data is read again.
TEST_F(AnimatorTest, AQuietStateMovesItsTimeByEachStepsFrameTimeSpeedAndLength) {
  Animator& a = StartWith(R"({
    "states": [{"name": "Long", "length": 1.0, "loop": true},
               {"name": "Short", "length": 0.5, "loop": true, "speed": 2.0},
               {"name": "Still", "length": 0.0}]})");
  // The cases run in order on one animator, and a null `enter` goes on from the time the case
  // before reached. Adding, removing or moving one changes the expected times of those after it.
  struct Case {
    const char* enter;  // a state to play first, or null
    // Multiplied with the state's own speed. Short has speed 2 and length 0.5, so at animator
    // speed 3 a step of 0.05 s adds 0.05 x 3 x 2 / 0.5 = 0.6, and two steps give 1.2.
    float speed;
    float dt;
    int steps;
    const char* state;
    float time;  // normalised, after the steps
  };
  // A state entered takes its first step in full; the steps after it are the quiet ones.
  const Case cases[] = {
      {nullptr, 1.0f, 0.1f, 3, "Long", 0.3f},
      {nullptr, 1.0f, 0.05f, 2, "Long", 0.4f},   // another frame time
      {nullptr, 3.0f, 0.05f, 2, "Long", 0.7f},   // another speed
      {"Short", 3.0f, 0.05f, 2, "Short", 1.2f},  // another state, same frame time and speed
      {nullptr, 1.0f, 0.05f, 2, "Short", 1.6f},
      {"Long", 1.0f, 0.05f, 3, "Long", 0.15f},   // back in the first state, from its start
      {"Still", 1.0f, 0.05f, 2, "Still", 1.0f},  // no length: at its end at once
      {"Long", 1.0f, 0.05f, 3, "Long", 0.15f},
      {nullptr, -1.0f, 0.05f, 4, "Long", 0.0f},  // backwards holds at the start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.time));
    // The explicit time 0 restarts the state even if it is already current; without a time, Play
    // would let a current state go on.
    if (c.enter != nullptr) a.Play(c.enter, 0, 0.0f);
    a.speed = c.speed;
    Step(c.dt, c.steps);
    const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName(c.state));
    EXPECT_NEAR(info.normalizedTime, c.time, 1e-5f);
  }
  // Data changed and read again: the steps follow the new length.
  a.speed = 1.0f;
  // Brings Long to 0.1 at its old length, so there is an increment for the old length when the
  // data changes.
  Step(0.05f, 2);
  a.states[0].length = 2.0f;
  // Makes the animator read the changed length and start over. Each step then adds 0.05 / 2 =
  // 0.025, giving 0.075 after three; had the earlier 0.1 been kept, the result would be 0.175.
  a.Rebind();
  Step(0.05f, 3);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.075f, 1e-6f);
  EXPECT_TRUE(logged_.empty());
}

TEST_F(AnimatorTest, ExitTimeOnceForAStateThatEndsAndPerLoopForALoopingOne) {
  // Exit times are normalised. Once offers its exit at 0.75, while Cycle, which loops, offers one
  // at 0.5, again at 1.5 and so on. Leave must be true when such a point is passed; setting it
  // afterwards does not make up for the missed one.
  Animator& a = StartWith(R"({
    "states": [{"name": "Once", "length": 1.0}, {"name": "Cycle", "length": 1.0, "loop": true},
               {"name": "Done", "length": 1.0}],
    "parameters": [{"name": "Leave", "type": "Bool"}],
    "transitions": [
      {"from": "Once", "to": "Cycle", "hasExitTime": true, "exitTime": 0.75},
      {"from": "Cycle", "to": "Done", "hasExitTime": true, "exitTime": 0.5,
       "conditions": [{"parameter": "Leave", "mode": "If"}]}]})");
  Step(0.25f, 2);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Once"));
  Step(0.25f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Cycle")) << "left at 0.75";

  Step(0.3f, 2);  // Cycle at 0.6: its exit point 0.5 passed while Leave was false
  a.SetBool("Leave", true);
  Step(0.3f, 2);  // 1.2: no exit point passed since
  AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Cycle"));
  EXPECT_NEAR(info.normalizedTime, 1.2f, 1e-5f) << "keeps counting past 1 while looping";
  Step(0.3f);  // 1.5 of the second loop
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Done"));
}

TEST_F(AnimatorTest, EventsFireOnTheObjectsComponentsOncePerPassInTimeOrder) {
  // The events are listed from last to first, so the expected order can only come from sorting by
  // time, not from the order of the data.
  auto fields = [](bool loop) {
    return std::string(R"({"states": [{"name": "S", "length": 0.4, "loop": )") +
           (loop ? "true" : "false") + R"(}],
      "events": [{"state": "S", "time": 1.0, "op": "Mark", "arg": "end"},
                 {"state": "S", "time": 0.5, "op": "Mark", "arg": "half"},
                 {"state": "S", "time": 0.0, "op": "Mark", "arg": "start"}]})";
  };
  StartScene({{"Once", fields(false)}, {"Loop", fields(true)}});
  // Ten steps of 0.1 s are 1.0 s, or 2.5 times the length of 0.4 s. Both animators count their
  // time to 2.5, but the one that does not loop fires each event a single time.
  Step(0.1f, 10);  // 2.5 lengths
  EXPECT_EQ(calls("Once"), (std::vector<std::string>{"start", "half", "end"}))
      << "the end of a state that does not loop is passed once";
  EXPECT_EQ(calls("Loop"), (std::vector<std::string>{"start", "half", "end", "start", "half", "end",
                                                     "start", "half"}))
      << "a looping state passes its events every loop, a loop's end before the next start";
  EXPECT_NEAR(animator("Once").GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 1e-5f);
  EXPECT_NEAR(animator("Loop").GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 1e-5f);
  EXPECT_TRUE(logged_.empty());
}

// Parameter defaults and event arguments are read from the data once and copied into every
// build: a build must get the data's values whatever an earlier build did to its own.
TEST_F(AnimatorTest, EveryBuildOfASceneGetsTheDataDefaultsAndEventArguments) {
  // Tick is listed second but lies at 0.5, so it fires before the end mark. Its null argument goes
  // to an op that takes none.
  StartWith(R"({"states": [{"name": "S", "length": 0.2}],
      "parameters": [{"name": "Run", "type": "Bool", "default": true},
                     {"name": "Pace", "type": "Float", "default": 0.75},
                     {"name": "Count", "type": "Int", "default": 3}],
      "events": [{"state": "S", "time": 1.0, "op": "Mark", "arg": "end"},
                 {"state": "S", "time": 0.5, "op": "Tick", "arg": null}]})");
  // Looks the animator up by name on each call, because loading the scene again builds new objects
  // and an earlier reference would no longer be valid.
  auto expectAsInData = [&](const std::string& where) {
    SCOPED_TRACE(where);
    Animator& a = animator("A");
    EXPECT_TRUE(a.GetBool("Run"));
    EXPECT_FLOAT_EQ(a.GetFloat("Pace"), 0.75f);
    EXPECT_EQ(a.GetInteger("Count"), 3);
    Step(0.1f, 2);
    EXPECT_EQ(calls(), (std::vector<std::string>{"tick", "end"}));
  };
  expectAsInData("first build");
  {
    Animator& a = animator("A");
    // Defaults are written as floats whatever the parameter's type, so 0.0 stands for false on the
    // bool Run.
    a.parameters[0].defaultValue = 0.0f;
    a.parameters[1].defaultValue = 9.0f;
    a.parameters[2].defaultValue = 7.0f;
    a.events[0].arg = std::string("changed");
    a.events[1].arg = std::string("x");
    // Reads the edited data and starts the state over. Without the restart, the state would
    // already be at its end and its events would not fire again.
    a.Rebind();
    EXPECT_FALSE(a.GetBool("Run")) << "the changed data is the one read";
    EXPECT_FLOAT_EQ(a.GetFloat("Pace"), 9.0f);
    // The receiver still holds the calls of the first run, since Rebind concerns the animator and
    // not the other components of the object.
    calls().clear();
    Step(0.1f, 2);
    EXPECT_EQ(calls(), (std::vector<std::string>{"tick", "changed"}));
  }
  // Builds the scene anew from its content. The edits above were made on the old component, so the
  // original defaults and arguments must come back.
  engine().scenes().LoadSceneNow(0);
  expectAsInData("scene loaded again");
  EXPECT_TRUE(logged_.empty());
}

TEST_F(AnimatorTest, AnEventWithNoReceiverLogsAnError) {
  StartWith(R"({"states": [{"name": "S", "length": 0.2}],
      "events": [{"state": "S", "time": 1.0, "op": "Vanish"},
                 {"state": "S", "time": 1.0, "op": "Tick"}]})");
  // Three steps go past the end at 0.2 s, yet a single error is expected: the missing op is
  // reported when its event fires, and that event is passed once.
  Step(0.1f, 3);
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("'Vanish' AnimationEvent has no receiver!"), std::string::npos);
  EXPECT_EQ(calls(), (std::vector<std::string>{"tick"})) << "the other event still fires";
}

TEST_F(AnimatorTest, PlayEntersAStateAtAGivenTimeAndKeepsACurrentOneWithout) {
  Animator& a = StartWith(kJump);
  // The time is normalised, so 0.5 means halfway through the state and not half a second. Play
  // takes effect at once, as the state is read back without a step.
  a.Play("Jump", 0, 0.5f);
  AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Jump"));
  EXPECT_TRUE(info.IsName("Base Layer.Jump"));
  EXPECT_FALSE(info.IsName("Idle"));
  EXPECT_EQ(info.shortNameHash, AnimatorStateInfo::StringToHash("Jump"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(info.length, 0.5f);
  EXPECT_FALSE(info.loop);

  // Adds 0.1 / 0.5 = 0.2 to the starting 0.5, so 0.7 is what Play without a time must leave
  // untouched.
  Step(0.1f);
  a.Play("Jump");
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f, 1e-6f)
      << "a current state goes on";
  a.Play("Jump", -1, 0.0f);
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f) << "restarted";

  // An unknown state is reported and the current one stays.
  a.Play("Fly");
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("'Fly'"), std::string::npos);
}

// An event receiver that turns animators off and on mid-step: the step goes on over the
// animators enabled when it began, skipping those turned off; one turned on waits for the next.
TEST_F(AnimatorTest, AStepGoesOverTheAnimatorsItBeganWithWhenAnEventChangesThem) {
  const std::string loop = R"("states": [{"name": "S", "length": 1.0, "loop": true}])";
  // Leaves the Animator object and the components array open: `extra` must begin with what
  // continues or closes the Animator and must end with the "]" of the array. The final "}" closes
  // the scene object.
  const auto object = [&](const char* name, const std::string& extra, bool active) {
    return std::string(R"({"name": ")") + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "Animator", )" + loop + extra + "}";
  };
  // Objects stand in the order A, B, C, D, and A's event at time 0 fires in the first step, before
  // B and C have their turns. D starts inactive and is turned on by that event.
  Start({{"s", R"({"name": "S", "objects": [)" +
                   object("A",
                          R"(, "events": [{"state": "S", "time": 0.0, "op": "Switch"}]},
                             {"type": "Switcher"}])",
                          true) +
                   ", " + object("B", R"(, "keepAnimatorStateOnDisable": true}])", true) + ", " +
                   object("C", "}]", true) + ", " + object("D", "}]", false) + "]}"}});
  const auto time = [&](const char* name) {
    return animator(name).GetCurrentAnimatorStateInfo(0).normalizedTime;
  };
  Step(0.1f);
  EXPECT_NEAR(time("A"), 0.1f, 1e-6f);
  EXPECT_NEAR(time("C"), 0.1f, 1e-6f) << "after the one turned off, in its place";
  EXPECT_FLOAT_EQ(time("D"), 0.0f) << "turned on during the step";
  // A moves from 0.1 to 0.2 and does not pass its event at 0 again, so nothing is switched here
  // and D takes its first turn.
  Step(0.1f);
  EXPECT_NEAR(time("C"), 0.2f, 1e-6f);
  EXPECT_NEAR(time("D"), 0.1f, 1e-6f);
  // B keeps its state while disabled, so a time of 0 means it did not advance. Without that flag,
  // enabling would reset it and the check would prove nothing.
  engine().FindByPath("B")->SetActive(true);
  EXPECT_FLOAT_EQ(time("B"), 0.0f) << "turned off before its turn in the first step";
}

// An event that changes an animator ahead of it in the step: one turned off and on again still
// takes its turn in that step (once), one destroyed is passed over; the step after goes on
// with the animators as they are then. `op` is A's event: Bounce or Drop (see Reshuffler).
class AnimatorReshuffleTest : public AnimatorTest {
 protected:
  // `op` becomes the event op of A, fired in the first step at time 0. A comes first, so B is
  // changed before its turn, and C behind it shows whether the step goes on correctly.
  void StartReshuffled(const std::string& op) {
    const std::string loop = R"("states": [{"name": "S", "length": 1.0, "loop": true}])";
    const auto object = [&](const char* name, const std::string& extra) {
      return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Animator", )" +
             loop + extra + "}";
    };
    Start({{"s", R"({"name": "S", "objects": [)" +
                     object("A", R"(, "events": [{"state": "S", "time": 0.0, "op": ")" + op +
                                     R"("}]}, {"type": "Reshuffler"}])") +
                     ", " + object("B", R"(, "keepAnimatorStateOnDisable": true}])") + ", " +
                     object("C", "}]") + "]}"}});
  }
  float time(const char* name) {
    return animator(name).GetCurrentAnimatorStateInfo(0).normalizedTime;
  }
  // The number of animators the system holds, used to see that one turned off and on is neither
  // lost nor listed twice, and that a destroyed one is gone.
  std::size_t members() { return engine().State<engine::AnimationSystem>().animatorCount(); }
};

TEST_F(AnimatorReshuffleTest, OneTurnedOffAndOnAgainBeforeItsTurnStillTakesItOnce) {
  StartReshuffled("Bounce");
  Step(0.1f);
  // Skipping B would leave it at 0, and giving it two turns would bring it to 0.2.
  EXPECT_NEAR(time("B"), 0.1f, 1e-6f) << "took its turn in the step that bounced it";
  EXPECT_NEAR(time("C"), 0.1f, 1e-6f);
  EXPECT_EQ(members(), 3u);
  Step(0.1f);
  EXPECT_NEAR(time("B"), 0.2f, 1e-6f) << "one turn per step";
  EXPECT_NEAR(time("C"), 0.2f, 1e-6f);
  EXPECT_EQ(members(), 3u);
}

// B's removal must not shift C out of its turn: C has to reach 0.1 in the very step in which B
// disappears, and the count falls from 3 to 2.
TEST_F(AnimatorReshuffleTest, OneDestroyedBeforeItsTurnIsPassedOver) {
  StartReshuffled("Drop");
  Step(0.1f);
  EXPECT_EQ(engine().FindByPath("B"), nullptr);
  EXPECT_NEAR(time("A"), 0.1f, 1e-6f);
  EXPECT_NEAR(time("C"), 0.1f, 1e-6f) << "the one after it still has its turn";
  EXPECT_EQ(members(), 2u);
  Step(0.1f);
  EXPECT_NEAR(time("C"), 0.2f, 1e-6f);
}

// A quiet animator turned off and on again starts over at its next step, even when nothing
// read it in between.
TEST_F(AnimatorTest, AQuietAnimatorTurnedOffAndOnStartsOverAtItsNextStep) {
  // Reading the state before the last step would spoil the case, so the first check comes after
  // it. Going on from the earlier 0.3 would give 0.4 instead of 0.1.
  Animator& a = StartWith(kJump);
  Step(0.1f, 3);
  a.SetEnabled(false);
  a.SetEnabled(true);
  Step(0.1f);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-6f);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsAndStartsOverWhenEnabledAgain) {
  Animator& a = StartWith(kJump);
  // Moves both the state and a parameter away from their defaults, so the reset on enabling can be
  // seen in each.
  a.Play("Jump", 0, 0.0f);
  a.SetFloat("Forward", 0.9f);
  a.SetEnabled(false);
  Step(0.1f);
  a.SetEnabled(true);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "back in the default state";
  EXPECT_FLOAT_EQ(a.GetFloat("Forward"), 0.25f) << "parameters back at their defaults";

  // From here disabling must preserve the state. Idle has length 1.0, so the step of 0.25 s brings
  // it to 0.25, and the step taken while disabled must not add to that.
  a.keepAnimatorStateOnDisable = true;
  Step(0.25f);
  a.SetEnabled(false);
  Step(0.25f);
  a.SetEnabled(true);
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f)
      << "kept, and did not advance while disabled";
  Step(0.0f);
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f)
      << "nothing advances at time scale 0";
}

TEST_F(AnimatorTest, DataNamingUnknownStatesOrParametersIsReportedAndLeftOut) {
  // Three transitions leave the default state B, each with one fault: an unknown target, an
  // unknown parameter, and a Greater test on a bool. The scene still loads; each faulty transition
  // is dropped as a whole and reported once, in data order.
  Animator& a = StartWith(R"({"states": [{"name": "A"}, {"name": "B"}], "defaultState": "B",
      "parameters": [{"name": "Go", "type": "Bool"}],
      "transitions": [{"from": "B", "to": "Nowhere", "conditions": [
                         {"parameter": "Go", "mode": "If"}]},
                      {"from": "B", "to": "A", "conditions": [
                         {"parameter": "Went", "mode": "If"}]},
                      {"from": "B", "to": "A", "conditions": [
                         {"parameter": "Go", "mode": "Greater", "threshold": 1}]}]})");
  // Fulfils the condition of the first transition, so staying in B shows it was left out and not
  // merely waiting. Dropping only the bad condition of another would also risk an unconditional
  // move to A.
  a.SetBool("Go", true);
  Step(0.1f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("B"));
  ASSERT_EQ(logged_.size(), 3u);
  EXPECT_NE(logged_[0].find("'Nowhere'"), std::string::npos);
  EXPECT_NE(logged_[1].find("'Went'"), std::string::npos);
  EXPECT_NE(logged_[2].find("Greater"), std::string::npos);
}

TEST_F(AnimatorTest, MalformedRecordsInSceneDataNameTheFileAndPlace) {
  // One malformed Animator field per case: `field` is the key, `value` its JSON, and `expected` a
  // part of the error message. `field` must also appear in the place the error reports.
  struct Case {
    const char* field;
    const char* value;
    const char* expected;
  };
  // Unlike the unknown names of the case before, these faults in the shape of the data stop the
  // content from being read. Among them, Any is refused as a transition's target although it is
  // allowed as a source.
  const Case cases[] = {
      {"states", R"([{"name": "A", "lenght": 1}])", "[0]: unknown key \"lenght\""},
      {"states", R"([{"length": 1}])", "[0]: missing key \"name\""},
      {"states", R"([{"name": "A", "loop": 1}])", "[0]: \"loop\": expected a bool"},
      {"transitions",
       R"([{"from": "A", "to": "B", "conditions": [{"parameter": "P", "mode": "Sometimes"}]}])",
       "[0]: \"conditions\": [0]: \"mode\": unknown enumeration member \"Sometimes\""},
      {"transitions", R"([{"from": "A", "to": "Any", "hasExitTime": true}])", "\"to\""},
      {"parameters", R"([{"name": "P", "type": "Bool", "default": 1}])",
       "\"default\": expected a bool"},
      {"events", R"([{"state": "A", "time": -1, "op": "X"}])", "\"time\": must not be negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string scene = R"({"name": "S", "objects": [{"name": "A", "components": [
        {"type": "Animator", ")" +
                              std::string(c.field) + "\": " + c.value + "}]}]}";
    // Only reading the content is tested, so no scene is started. Returning normally counts as a
    // failure, and an exception of another type is not caught here and fails the test too.
    try {
      engine::Content::FromFiles(SceneFiles({{"s", scene}}), "test");
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(e.file().find("scenes/s.json"), std::string::npos) << what;
      EXPECT_NE(e.place().find(c.field), std::string::npos) << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
    }
  }
}

// A known bool is the parameter's value for the animator it was known on, until some parameter
// of that animator changes: a write by someone else, another animator or a missing parameter
// (never known, so it warns each time) all make it set or read again.
TEST_F(AnimatorTest, AKnownBoolSetsAndReadsAgainOnceItMayNoLongerHold) {
  constexpr const char* kFlags = R"({
    "states": [{"name": "Idle", "length": 1.0, "loop": true}],
    "parameters": [{"name": "Walk", "type": "Bool"}, {"name": "Eat", "type": "Bool"}]})";
  // Both animators have the same data, so only their identity can tell `walk` that what it knows
  // about A does not hold for B.
  StartScene({{"A", kFlags}, {"B", kFlags}});
  Animator& a = animator("A");
  Animator& b = animator("B");
  engine::KnownBool walk;
  walk.Set(a, "Walk", true);
  EXPECT_TRUE(a.GetBool("Walk"));
  walk.Set(a, "Walk", true);  // known: nothing to write
  a.SetBool("Walk", false);   // someone else's write moves the count
  walk.Set(a, "Walk", true);
  EXPECT_TRUE(a.GetBool("Walk")) << "set again after another write";
  walk.Set(b, "Walk", true);
  EXPECT_TRUE(b.GetBool("Walk")) << "another animator is not known";
  // `walk` was last used on B, and A still holds true, so false has to be written here.
  walk.Set(a, "Walk", false);
  EXPECT_FALSE(a.GetBool("Walk")) << "another value is written";

  engine::KnownBool eat;
  // The false answer must not outlast the SetBool that follows, which changes a parameter of the
  // same animator.
  EXPECT_FALSE(eat.IsTrue(a, "Eat"));
  a.SetBool("Eat", true);
  EXPECT_TRUE(eat.IsTrue(a, "Eat")) << "a false answer is read again";
  EXPECT_TRUE(eat.IsTrue(a, "Eat"));
  a.SetBool("Eat", false);
  EXPECT_FALSE(eat.IsTrue(a, "Eat")) << "a true answer is read again once the count moved";

  engine::KnownBool missing;
  logged_.clear();
  for (int i = 0; i < 2; ++i) missing.Set(a, "Run", true);
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(missing.IsTrue(a, "Run"));
  // Two Set and two IsTrue calls give four messages. If a missing parameter were remembered as
  // known, the second call of each pair would be silent.
  EXPECT_EQ(logged_, std::vector<std::string>(4, "Parameter 'Run' does not exist."));
}

}  // namespace
