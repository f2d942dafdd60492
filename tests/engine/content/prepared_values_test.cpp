// Field values that need nothing of the scene are read once when the content is checked, and
// every build copies them: each copy must still get the data's values, whatever earlier copies
// did to theirs, and fields read per build (references, records) must behave as before.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/meta/record_codec.h"

namespace preparedtest {

enum class Mood { Calm, Angry, Sleepy };

// A record whose data may leave keys out: those keep what the component had.
struct Gait {
  std::string name = "plain";
  float speed = 1.0f;
};

}  // namespace preparedtest

namespace engine {
template <>
struct EnumNames<preparedtest::Mood> {
  static constexpr std::array<std::string_view, 3> names{"Calm", "Angry", "Sleepy"};
};
template <>
struct RecordLayout<preparedtest::Gait> {
  static constexpr std::string_view name = "gait";
  static constexpr auto keys = std::make_tuple(Key("name", &preparedtest::Gait::name),
                                               Key("speed", &preparedtest::Gait::speed));
};
template <>
struct FieldCodec<preparedtest::Gait> : RecordCodec<preparedtest::Gait> {};
}  // namespace engine

namespace {

using preparedtest::Gait;
using preparedtest::Mood;

class Walker : public engine::Component {
 public:
  float pace = 0.0f;
  std::string label;
  std::vector<int> steps;
  Mood mood = Mood::Calm;
  glm::vec3 offset{0.0f};
  Gait gait{"own", 3.0f};  // not the record's defaults
  std::vector<Gait> gaits;
  engine::Handle<engine::GameObject> buddy;
};

class PreparedValuesTest : public enginetest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Registry::Global()
        .Register<Walker>("Walker")
        .Field("pace", &Walker::pace)
        .Field("label", &Walker::label)
        .Field("steps", &Walker::steps)
        .Field("mood", &Walker::mood)
        .Field("offset", &Walker::offset)
        .Field("gait", &Walker::gait)
        .Field("gaits", &Walker::gaits)
        .Field("buddy", &Walker::buddy);
    const std::string walker = R"({"type": "Walker", "pace": 2.5, "label": "a label too long for)"
                               R"( a short string", "steps": [3, 1, 2], "mood": "Angry",)"
                               R"( "offset": [1, 2, 3], "gait": {"name": "trot"},)"
                               R"( "gaits": [{"name": "walk"}, {"speed": 4}], "buddy": "./Buddy"})";
    Start({{"walkers", R"({"name": "Walkers", "objects": [{"name": "W", "components": [)" + walker +
                           R"(], "children": [{"name": "Buddy"}]}]})"}},
          {{"templates/walker.json", R"({"name": "WalkerCopy", "components": [)" + walker +
                                         R"(], "children": [{"name": "Buddy"}]})"}});
  }

  static void ExpectAsInData(const Walker& w, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(w.pace, 2.5f);
    EXPECT_EQ(w.label, "a label too long for a short string");
    EXPECT_EQ(w.steps, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(w.mood, Mood::Angry);
    EXPECT_EQ(w.offset, glm::vec3(1.0f, 2.0f, 3.0f));
    // A record sets only the keys given; a record in an array starts from its defaults.
    EXPECT_EQ(w.gait.name, "trot");
    EXPECT_EQ(w.gait.speed, 3.0f);
    ASSERT_EQ(w.gaits.size(), 2u);
    EXPECT_EQ(w.gaits[0].name, "walk");
    EXPECT_EQ(w.gaits[0].speed, 1.0f);
    EXPECT_EQ(w.gaits[1].name, "plain");
    EXPECT_EQ(w.gaits[1].speed, 4.0f);
    // A reference points into the object's own copy.
    ASSERT_NE(w.buddy.Get(), nullptr);
    EXPECT_EQ(w.buddy->parent(), &w.gameObject());
  }

  static void Scribble(Walker& w) {
    w.pace = -1.0f;
    w.label = "changed";
    w.steps.push_back(9);
    w.mood = Mood::Sleepy;
    w.offset = glm::vec3(0.0f);
    w.gait = Gait{"changed", 7.0f};
    w.gaits.clear();
  }
};

TEST_F(PreparedValuesTest, EveryBuildGetsTheDataValuesWhateverEarlierCopiesDid) {
  const engine::TemplateRef tpl = engine().content().Template("WalkerCopy");
  ASSERT_NE(tpl, nullptr);
  Walker* inScene = engine().Find("W")->GetComponent<Walker>();
  ASSERT_NE(inScene, nullptr);
  ExpectAsInData(*inScene, "scene");
  Scribble(*inScene);

  Walker* first = engine().Instantiate(*tpl).GetComponent<Walker>();
  ExpectAsInData(*first, "first copy");
  Scribble(*first);
  Walker* second = engine().Instantiate(*tpl).GetComponent<Walker>();
  ExpectAsInData(*second, "second copy");
  EXPECT_NE(second->buddy, first->buddy);

  // The scene again, after its first build was changed.
  engine().scenes().LoadSceneNow(0);
  ExpectAsInData(*engine().Find("W")->GetComponent<Walker>(), "scene loaded again");
}

}  // namespace
