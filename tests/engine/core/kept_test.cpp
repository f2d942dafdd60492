#include "engine/core/kept.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"

using namespace enginetest;
using engine::Changes;
using engine::GameObject;
using engine::Kept;
using engine::KeptFor;

namespace {

class KeptTest : public EngineFixture {};

// A read looks again exactly when a counter in its mask moved since the value was kept.
TEST_F(KeptTest, LooksAgainOnlyWhenACounterOfItsMaskMoved) {
  StartEmpty();
  GameObject& root = engine().CreateObject("Root");
  GameObject& child = engine().CreateObject("Child", &root);
  GameObject& other = engine().CreateObject("Other");
  uint64_t own = 1;
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Change> changes = {
      {"structure",  // a re-parent moves the structure count alone
       [&] { child.transform().SetParent(child.parent() ? nullptr : &root.transform()); }},
      {"activity", [&] { other.SetActive(!other.activeSelf()); }},
      {"naming", [&] { other.SetName(other.name() + "x"); }},
      {"own", [&] { ++own; }},
      {"none", [] {}},
  };
  struct Case {
    const char* mask;
    std::function<int(int& looks)> read;  // reads once, counting the lookups in `looks`
    std::vector<std::string> keysOn;
  };
  Kept<int, Changes::Structure, false> structure;
  Kept<int, Changes::Activity | Changes::Naming, false> activityNaming;
  Kept<int, Changes::Naming | Changes::Own, false> namingOwn;
  const std::vector<Case> cases = {
      {"structure",
       [&](int& looks) { return structure.Get(engine(), [&] { return ++looks; }); },
       {"structure"}},
      {"activity|naming",
       [&](int& looks) { return activityNaming.Get(engine(), [&] { return ++looks; }); },
       {"activity", "naming"}},
      {"naming|own",
       [&](int& looks) { return namingOwn.Get(engine(), own, [&] { return ++looks; }); },
       {"naming", "own"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    int looks = 0;
    EXPECT_EQ(c.read(looks), 1);  // the first read always looks
    EXPECT_EQ(c.read(looks), 1);
    for (const Change& change : changes) {
      SCOPED_TRACE(change.what);
      change.make();
      const bool keyed = std::find(c.keysOn.begin(), c.keysOn.end(), change.what) != c.keysOn.end();
      const int before = looks;
      EXPECT_EQ(c.read(looks), keyed ? before + 1 : before);
      EXPECT_EQ(c.read(looks), looks);  // a second read at the same counts never looks
      EXPECT_EQ(looks, keyed ? before + 1 : before);
    }
  }
}

TEST_F(KeptTest, ACopyAndAForgottenValueLookAgain) {
  StartEmpty();
  int looks = 0;
  const auto find = [&] { return ++looks; };
  Kept<int, Changes::Structure, false> kept;
  EXPECT_EQ(kept.Get(engine(), find), 1);
  Kept<int, Changes::Structure, false> copy = kept;
  EXPECT_EQ(copy.kept(), 0);
  EXPECT_EQ(copy.Get(engine(), find), 2);
  copy = kept;
  EXPECT_EQ(copy.Get(engine(), find), 3);
  kept.Forget();
  EXPECT_EQ(kept.Get(engine(), find), 4);
  EXPECT_EQ(kept.Get(engine(), find), 4);
}

// A lookup that takes the value fills it in place: a list keeps its storage across lookups.
TEST_F(KeptTest, AFillingLookupReusesTheValuesStorage) {
  StartEmpty();
  Kept<std::vector<int>, Changes::Structure, false> kept;
  int round = 0;
  const auto fill = [&](std::vector<int>& into) {
    into.clear();
    for (int i = 0; i < 100; ++i) into.push_back(i + round);
  };
  const int* storage = kept.Get(engine(), fill).data();
  ++round;
  engine().CreateObject("Other");
  const std::vector<int>& again = kept.Get(engine(), fill);
  EXPECT_EQ(again.front(), 1);
  EXPECT_EQ(again.data(), storage);
}

// A lookup whose answer changes while the counters it keys on stand: the kept value is stale.
struct StaleReader {
  Kept<std::string, Changes::Structure, true> checked;
  Kept<std::string, Changes::Structure> byBuild;
  std::string answer = "first";
  std::string ReadChecked(const engine::Engine& e) {
    return checked.Get(e, [this] { return answer; });
  }
  std::string ReadByBuild(const engine::Engine& e) {
    return byBuild.Get(e, [this] { return answer; });
  }
};

TEST_F(KeptTest, AStaleReadFailsLoudlyNamingItsPlace) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  StartEmpty();
  StaleReader reader;
  EXPECT_EQ(reader.ReadChecked(engine()), "first");
  EXPECT_EQ(reader.ReadChecked(engine()), "first");  // the same answer: no failure
  reader.answer = "second";
  EXPECT_DEATH(reader.ReadChecked(engine()),
               "kept value read at .*kept_test\\.cpp:[0-9]+ .*ReadChecked.* is stale.*"
               "moved \\(structure\\)");
  // Once the counter moves, the new answer is kept and reads pass again.
  engine().CreateObject("Other");
  EXPECT_EQ(reader.ReadChecked(engine()), "second");
  EXPECT_EQ(reader.ReadChecked(engine()), "second");
}

// Checking builds (debug, sanitizers) catch a stale reader at any read; a release build gives
// the kept answer without looking.
TEST_F(KeptTest, TheBuildsDefaultChecksOnlyInCheckingBuilds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  StartEmpty();
  StaleReader reader;
  EXPECT_EQ(reader.ReadByBuild(engine()), "first");
  reader.answer = "second";
  if constexpr (engine::kKeptCheck) {
    EXPECT_DEATH(reader.ReadByBuild(engine()), "kept value read at .*ReadByBuild.* is stale");
  } else {
    EXPECT_EQ(reader.ReadByBuild(engine()), "first");
  }
}

// A value asked of an object is kept for that object only: asking another looks again though no
// counter moved, asking the first again looks again too (only one answer is kept), and a counter
// of the mask moving looks again for the same object. A null key is never kept.
TEST_F(KeptTest, AValueAskedOfAnObjectIsKeptForThatObjectOnly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  StartEmpty();
  GameObject& a = engine().CreateObject("A");
  GameObject& b = engine().CreateObject("B");
  KeptFor<engine::HandleId, std::string, Changes::Naming, false> name;
  int looks = 0;
  auto read = [&](GameObject* o) {
    const engine::HandleId key = o != nullptr ? o->handleId() : engine::HandleId{};
    return name.Get(engine(), key, [&] {
      ++looks;
      return o != nullptr ? o->name() : std::string("none");
    });
  };
  struct Step {
    GameObject* asked;
    std::function<void()> before;
    std::string answer;
    int looks;  // the lookups so far
  };
  const std::vector<Step> steps = {
      {&a, [] {}, "A", 1},
      {&a, [] {}, "A", 1},
      {&b, [] {}, "B", 2},
      {&b, [&] { a.SetActive(false); }, "B", 2},  // a counter outside the mask
      {&a, [] {}, "A", 3},
      {&a, [&] { a.SetName("A2"); }, "A2", 4},
      {nullptr, [] {}, "none", 5},
      {nullptr, [] {}, "none", 6},
      {&a, [] {}, "A2", 7},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    steps[i].before();
    EXPECT_EQ(read(steps[i].asked), steps[i].answer);
    EXPECT_EQ(looks, steps[i].looks);
  }
  // A copy starts empty; so does a forgotten value.
  KeptFor<engine::HandleId, std::string, Changes::Naming, false> copy = name;
  EXPECT_EQ(copy.key(), engine::HandleId{});
  name.Forget();
  EXPECT_EQ(name.kept(), "");
  EXPECT_EQ(read(&a), "A2");
  EXPECT_EQ(looks, 8);
  // An expired value still reads as kept until the next read, which looks.
  name.Expire();
  EXPECT_EQ(name.kept(), "A2");
  EXPECT_EQ(read(&a), "A2");
  EXPECT_EQ(looks, 9);

  // The self-check covers a keyed value: one whose answer moved for the same object, with no
  // counter of its mask moving, fails at its read.
  KeptFor<engine::HandleId, std::string, Changes::Structure, true> checked;
  std::string answer = "first";
  auto readChecked = [&] { return checked.Get(engine(), a.handleId(), [&] { return answer; }); };
  EXPECT_EQ(readChecked(), "first");
  answer = "second";
  EXPECT_DEATH(readChecked(), "kept value read at .*kept_test\\.cpp:[0-9]+ .* is stale");
}

}  // namespace
