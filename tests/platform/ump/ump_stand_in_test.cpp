// The consent platform's stand-in, through the client's static calls.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ump/consent_world.h"
#include "platform/ump/ump.h"
#include "stand_in_fixture.h"

namespace {

using platform::Callback;
using platform::ump::ConsentForm;
using platform::ump::ConsentInformation;
using platform::ump::FormError;

class UmpStandInTest : public platformtest::StandInTest {};

// Frames are 0.1 s, so the checks at 0.7 s and 0.9 s bracket an answer due at 0.8 s. The second
// case sets no updateDelay, so the default delay must fall in the same window for it to pass.
TEST_F(UmpStandInTest, UpdateAnswersAtItsDelayWithTheWorldsOutcome) {
  struct Case {
    const char* world;
    std::optional<std::string> error;
  };
  for (const Case& c :
       {Case{R"({"consent": {"updateDelay": 0.8}})", std::nullopt},
        Case{R"({"consent": {"update": "error", "errorMessage": "down"}})", "down"}}) {
    SCOPED_TRACE(c.world);
    Start(c.world);
    int answers = 0;
    std::optional<FormError> got;
    ConsentInformation::Update({}, Callback<std::optional<FormError>>([&](auto e) {
                                 ++answers;
                                 got = e;
                               }));
    // The answer must not arrive inside the Update call itself, only from a later frame.
    EXPECT_EQ(answers, 0);
    RunFor(0.7);
    EXPECT_EQ(answers, 0);
    RunFor(0.2);
    ASSERT_EQ(answers, 1);
    EXPECT_EQ(got.has_value(), c.error.has_value());
    // A mismatch was already reported above; this guard only keeps the two optionals from being
    // read while empty.
    if (got && c.error) {
      EXPECT_EQ(got->Message, *c.error);
    }
    // Frees this case's scope and engine before the next Start builds new ones. The test framework
    // calls TearDown once more at the end, which is harmless because resetting an empty pointer
    // does nothing.
    TearDown();
  }
}

TEST_F(UmpStandInTest, AnswersToAGoneObjectAreDropped) {
  Start(R"({"consent": {"updateDelay": 0.3, "formDelay": 0.3}})");
  engine::GameObject& gone = Owner();
  int updates = 0;
  ConsentInformation::Update({},
                             Callback<std::optional<FormError>>(gone, [&](auto) { ++updates; }));
  // The owner goes while the answer is still pending, 0.3 s before it is due.
  DestroyNow(gone);
  RunFor(1.0);
  EXPECT_EQ(updates, 0);
  // The form, asked after an update that did arrive, answers its own owner only while it lives.
  engine::GameObject& asker = Owner();
  ConsentInformation::Update({},
                             Callback<std::optional<FormError>>(asker, [&](auto) { ++updates; }));
  // 0.4 s is past the 0.3 s delay. This owner is alive, so the count rises to 1, which shows that
  // updates do arrive when nothing drops them.
  RunFor(0.4);
  EXPECT_EQ(updates, 1);
  int dismissed = 0;
  ConsentForm::LoadAndShowConsentFormIfRequired(
      Callback<std::optional<FormError>>(asker, [&](auto) { ++dismissed; }));
  EXPECT_EQ(dismissed, 0);
  DestroyNow(asker);
  RunFor(1.0);
  EXPECT_EQ(dismissed, 0);
}

TEST(ConsentWorld, BadValuesNameTheFileAndKey) {
  platformtest::ExpectWorldErrors({
      {R"({"consent": {"updateDelay": -1}})",
       "w.json: consent.updateDelay: expected a number of at least 0"},
      {R"({"consent": {"update": "sometimes"}})",
       "w.json: consent.update: unknown value \"sometimes\" (expected one of \"answer\", "
       "\"error\", \"never\")"},
      {R"({"consent": {"formRequired": "yes"}})",
       "w.json: consent.formRequired: expected true or false"},
  });
}

// The section's keys left out keep the default world's values; the rest of the World is untouched.
TEST(ConsentWorld, KeysLeftOutKeepTheDefaults) {
  // The World is compared whole, so a parse that disturbed another section would fail too.
  const platform::World w = platform::World::Parse(R"({"consent": {"update": "error"}})", "w.json");
  platform::World expected = platform::World::Default();
  expected.Section<platform::ConsentWorld>().update = platform::ConsentWorld::Update::Error;
  EXPECT_EQ(w, expected);
}

}  // namespace
