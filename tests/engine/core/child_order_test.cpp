// Child and root order across removals, moves and re-parenting: the order reads as if every
// removal had been an erase from a plain list, whatever is read in between.
#include <gtest/gtest.h>

#include <functional>

#include "engine/engine_fixture.h"

using namespace enginetest;
using engine::GameObject;

namespace {

class ChildOrderTest : public EngineFixture {
 protected:
  // Names in these tests are single letters, so the joined string shows the order directly.
  std::string Names(const GameObject& parent) {
    std::string out;
    for (std::size_t i = 0; i < parent.childCount(); ++i) out += parent.child(i).name();
    return out;
  }
  std::string RootNames() {
    std::string out;
    for (GameObject* r : engine().Roots()) out += r->name();
    return out;
  }
};

TEST_F(ChildOrderTest, RemovalsMovesAndReadsInAnyOrderKeepThePlainListOrder) {
  StartEmpty();
  GameObject& p = engine().CreateObject("P");
  GameObject& elsewhere = engine().CreateObject("E");
  for (char c = 'a'; c <= 'j'; ++c) engine().CreateObject(std::string(1, c), &p);
  // Looks the child up by name on each call and dereferences the result, so the name must still be
  // under P.
  auto at = [&](const char* n) -> GameObject& { return p.transform().Find(n)->gameObject(); };
  struct Step {
    const char* what;
    std::function<void()> run;
    const char* order;
  };
  // Each step starts from the order the previous one left, so steps cannot be reordered or dropped
  // without changing the strings after them.
  const Step steps[] = {
      {"remove two in the middle",
       [&] {
         // Taking c and f out of "abcdefghij" leaves "abdeghij".
         engine().DestroyNow(at("c"));
         engine().DestroyNow(at("f"));
       },
       "abdeghij"},
      {"remove the last", [&] { engine().DestroyNow(at("j")); }, "abdeghi"},
      {"move first to last", [&] { at("a").transform().SetAsLastSibling(); }, "bdeghia"},
      {"re-parent one out, add one",
       [&] {
         // "bdeghia" loses d and gains k at the end, giving "beghiak".
         at("d").transform().SetParent(&elsewhere.transform());
         engine().CreateObject("k", &p);
       },
       "beghiak"},
      {"remove most without reading in between",
       [&] {
         // The pointers are gathered first because at() searches P's children, and a lookup
         // between removals would be the very read this step avoids.
         std::vector<GameObject*> doomed;
         for (const char* n : {"b", "g", "i", "a", "k"}) doomed.push_back(&at(n));
         for (GameObject* o : doomed) engine().DestroyNow(*o);
       },
       "eh"},
      {"move to the front", [&] { at("h").transform().SetSiblingIndex(0); }, "he"},
  };
  for (const Step& s : steps) {
    s.run();
    EXPECT_EQ(Names(p), s.order) << s.what;
    EXPECT_EQ(p.childCount(), std::string(s.order).size()) << s.what;
    for (std::size_t i = 0; i < p.childCount(); ++i) {
      // Position and stored index must agree both ways, even after removals have shifted the later
      // children.
      EXPECT_EQ(p.child(i).transform().GetSiblingIndex(), i) << s.what;
    }
  }
  EXPECT_EQ(Names(elsewhere), "d");
}

TEST_F(ChildOrderTest, SceneRootsFollowTheSameRules) {
  StartEmpty();
  std::vector<GameObject*> roots;
  for (char c = 'a'; c <= 'f'; ++c) roots.push_back(&engine().CreateObject(std::string(1, c)));
  engine().DestroyNow(*roots[1]);
  // With b gone the roots are a, c, d, e, f, so d moves from index 3 to 2.
  EXPECT_EQ(roots[3]->transform().GetSiblingIndex(), 2u);
  engine().DestroyNow(*roots[5]);
  engine().DestroyNow(*roots[0]);
  // Only c, d and e are left here. Moving c last gives "dec", and keeping d alive then takes it
  // behind the scene's own roots: "ecd".
  roots[2]->transform().SetAsLastSibling();
  engine().DontDestroyOnLoad(*roots[3]);
  EXPECT_EQ(RootNames(), "ecd") << "kept-alive objects come after the active scene";
  // Unlike DestroyNow, this takes effect during the next frame, so a frame has to run before the
  // order is read.
  engine().Destroy(*roots[4]);
  RunFrames(1);
  EXPECT_EQ(RootNames(), "cd");
}

}  // namespace
