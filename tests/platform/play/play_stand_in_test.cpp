// Google Play's review and update stand-ins, through the client's operations.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/play/app_update.h"
#include "platform/play/play_world.h"
#include "platform/play/review.h"
#include "stand_in_fixture.h"

namespace {

using namespace platform::play;

// Runs the client's review and update requests against a simulated store. Each request returns an
// operation object that the caller polls; RunFor moves time on until the world's answer marks it
// done, with either a result or an error. A review takes two steps, as the result of the request
// is the token for the launch. The PlayWorld cases check how the two JSON sections are parsed and
// refused.
class PlayStandInTest : public platformtest::StandInTest {};

// Operations are polled: each is done only once the store answered, at the world's seconds.
TEST_F(PlayStandInTest, OperationsAreDoneOnlyOnceTheStoreAnswered) {
  struct Case {
    const char* world;
    // No value means success, so one comparison with the operation's Error covers both outcomes.
    std::optional<std::string> error;  // the request's
  };
  for (const Case& c :
       {Case{R"({"review": {"request": "success", "requestSeconds": 1.0}})", std::nullopt},
        Case{R"({"review": {"request": "ErrorRequestingFlow", "requestSeconds": 1.0}})",
             "ErrorRequestingFlow"}}) {
    SCOPED_TRACE(c.world);
    Start(c.world);
    ReviewManager review;
    const PlayOperation<PlayReviewInfo> request = review.RequestReviewFlow();
    EXPECT_FALSE(request->IsDone);
    RunFor(0.9);
    EXPECT_FALSE(request->IsDone);
    // The total is now 1.1 s, past the 1.0 s answer. A failed request also becomes done, so IsDone
    // alone does not tell a caller that there is a result.
    RunFor(0.2);
    ASSERT_TRUE(request->IsDone);
    EXPECT_EQ(request->Error, c.error);
    TearDown();
  }
}

TEST_F(PlayStandInTest, AReviewTokenLaunchesOnce) {
  Start(R"({"review": {"requestSeconds": 0.1, "launchSeconds": 0.5}})");
  ReviewManager review;
  const auto request = review.RequestReviewFlow();
  RunFor(0.2);
  // The request must have succeeded before its Result is used as the token below.
  ASSERT_TRUE(request->IsSuccessful());
  const auto first = review.LaunchReviewFlow(request->Result);
  EXPECT_FALSE(first->IsDone);
  RunFor(0.6);
  EXPECT_TRUE(first->IsSuccessful());
  // The same token is used again after a completed launch. The refusal is not thrown: it arrives
  // as an operation that ends with an error, so callers need to check Error here as well.
  const auto second = review.LaunchReviewFlow(request->Result);
  RunFor(0.6);
  ASSERT_TRUE(second->IsDone);
  EXPECT_EQ(second->Error, "InvalidRequest");
}

TEST_F(PlayStandInTest, AnUpdateCheckAnswersWithTheWorldsUpdate) {
  Start(R"({"update": {"check": "success", "checkSeconds": 0.5, "available": true,
                       "stalenessDays": 3, "priority": 4}})");
  AppUpdateManager updates;
  const auto info = updates.GetAppUpdateInfo();
  EXPECT_FALSE(info->IsDone);
  RunFor(0.6);
  // The fields of Result are read only after success is certain; a failure here ends the test.
  ASSERT_TRUE(info->IsSuccessful());
  EXPECT_TRUE(info->Result.updateAvailable);
  EXPECT_EQ(info->Result.ClientVersionStalenessDays, 3);
  EXPECT_EQ(info->Result.UpdatePriority, 4);
}

// Each step has its own list of accepted errors: ErrorRequestingFlow is valid for a review request
// but refused for an update install.
TEST(PlayWorld, BadValuesNameTheFileAndKey) {
  platformtest::ExpectWorldErrors({
      {R"({"review": {"request": "maybe"}})",
       "w.json: review.request: \"maybe\" is not one of: success, never, PlayStoreNotFound, "
       "ErrorRequestingFlow, ErrorLaunchingFlow, InvalidRequest"},
      {R"({"update": {"priority": 9}})",
       "w.json: update.priority: expected an integer from 0 to 5"},
      {R"({"update": {"install": "ErrorRequestingFlow"}})",
       "w.json: update.install: \"ErrorRequestingFlow\" is not one of: success, never, "
       "ErrorUnknown, ErrorApiNotAvailable, ErrorUpdateNotAvailable, ErrorUserCanceled, "
       "ErrorInstallNotAllowed"},
      {R"({"review": {"requestSeconds": -1}})",
       "w.json: review.requestSeconds: expected a number of at least 0"},
  });
}

TEST(PlayWorld, ReadsTheReviewAndUpdateSections) {
  const platform::World w = platform::World::Parse(R"({
    "review": {"request": "never", "launch": "ErrorLaunchingFlow", "launchSeconds": 1},
    "update": {"available": true, "stalenessDays": null, "priority": 4, "install": "never"}})",
                                                   "w.json");
  const auto& review = w.Section<platform::ReviewWorld>();
  // The words "success" and "never" select an outcome, while an error name is kept as text, as the
  // launch shows on the next line.
  EXPECT_EQ(review.request.outcome, platform::PlayAnswer::Outcome::Never);
  EXPECT_EQ(review.launch.error, "ErrorLaunchingFlow");
  EXPECT_DOUBLE_EQ(review.launch.seconds, 1.0);
  const auto& update = w.Section<platform::UpdateWorld>();
  EXPECT_TRUE(update.available);
  // A null staleness is accepted and means that no number of days is known, which differs from 0
  // days.
  EXPECT_FALSE(update.stalenessDays.has_value());
  EXPECT_EQ(update.priority, 4);
  EXPECT_EQ(update.install.outcome, platform::PlayAnswer::Outcome::Never);
}

}  // namespace
