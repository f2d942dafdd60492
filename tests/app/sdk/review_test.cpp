// The store review flow and the rate-us dialogs of the splash scene (kept for the whole run
// under Kavaro), on a launch past its splash.
#include "engine/core/game_object.h"
#include "engine/prefs/preferences_store.h"
#include "engine/settings/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/kavaro/service_settings.h"
#include "sdk/review/google_play_review_manager.h"
#include "sdk/review/rate_us.h"
#include "sdk_launch.h"

namespace sdktest {
namespace {

using Json = nlohmann::ordered_json;
using engine::ScreenOrientation;

// The helpers that touch the engine open its scope themselves, so a test can call them with or
// without one of its own; scopes therefore nest, as when Click calls Object.
class Review : public SdkLaunch {
 protected:
  sdk::GooglePlayReviewManager& manager() {
    engine::Engine::Scope s(engine());
    return *sdk::GooglePlayReviewManager::Instance();
  }
  engine::GameObject& Object(const std::string& path) {
    engine::Engine::Scope s(engine());
    engine::GameObject* g = engine().FindByPath(path);
    // A mistyped or missing path ends the test with the path in the message instead of a null
    // dereference in the caller.
    if (g == nullptr) throw std::runtime_error("no object " + path);
    return *g;
  }
  // Invokes the button's handlers directly, with no touch involved, so a passing click says
  // nothing about whether the button could be reached on the screen.
  void Click(const std::string& path) {
    engine::Engine::Scope s(engine());
    Object(path).GetComponent<engine::Button>()->onClick.Invoke();
  }
  // Opens the rate-us dialog in a style and an orientation.
  void OpenDialog(int type, ScreenOrientation orientation) {
    engine::Engine::Scope s(engine());
    // Style and orientation are set before the dialog is activated, so that it finds them when it
    // opens and picks its layout.
    sdk::ServiceSettings::Current().ReviewDialogType = type;
    engine().State<engine::Screen>().orientation = orientation;
    Object("Kavaro/RateUsDialog").SetActive(true);
  }
  bool Reviewed() {
    engine::Engine::Scope s(engine());
    // A preference that was never written reads as 0, which counts as not reviewed.
    return engine().prefs().GetInt("userhasreviewed", 0) != 0;
  }
  std::size_t Launches() const {
    std::size_t n = 0;
    // Counts calls in the trace, not reviews completed. Records without a "call" field read as an
    // empty string and add 0.
    for (const auto& r : Records("review")) n += r.value("call", "") == "LaunchReviewFlow";
    return n;
  }
};

// A refused request ends without a review: the app-open hold it took is released as every
// other flow releases it, 15 seconds on.
struct RefusedReview {
  const char* name;
  const char* world;
  bool launchFirst;  // a review was launched (and spent its token) before the request
};

class ReviewRefused : public Review, public ::testing::WithParamInterface<RefusedReview> {};

// Asks for a review that cannot be shown, either because the flow is still being prepared or
// because the run's one launch is spent, then follows pauseOpenAds from the request to its
// release.
TEST_P(ReviewRefused, ARefusedRequestReleasesTheAppOpenHold) {
  Launch(GetParam().world);
  RunUntil(12.0);
  if (GetParam().launchFirst) {
    {
      engine::Engine::Scope s(engine());
      ASSERT_TRUE(manager().ShowRateUsDialog());
    }
    // The first review takes a hold too. It has to be gone before the second request, or the hold
    // seen later could be a remnant of the first; the assertion below makes sure of that.
    RunUntil(40.0);
    ASSERT_FALSE(kavaro().pauseOpenAds);
  } else {
    // With requestSeconds at 60 the store has not answered at 12 s, so the manager has nothing to
    // launch yet.
    ASSERT_TRUE(manager().loading());
  }
  // The times below are counted from this moment on the unscaled clock, since the two cases ask at
  // different times: about 12 s and about 40 s.
  const double asked = engine().time().unscaledTime;
  {
    engine::Engine::Scope s(engine());
    kavaro().openReviewDialogByGoogle();  // the SDK's next frame step asks the manager
  }
  RunUntil(asked + 0.1);
  EXPECT_TRUE(
      Has("Kavaro: inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null "
          "because it has Failed or Shown once."));
  EXPECT_TRUE(kavaro().pauseOpenAds);
  // 14.9 and 15.2 bracket the 15-second release, with a little room for it to land on a frame.
  RunUntil(asked + 14.9);
  EXPECT_TRUE(kavaro().pauseOpenAds);
  RunUntil(asked + 15.2);
  EXPECT_FALSE(kavaro().pauseOpenAds) << "app-open ads come back";
}

INSTANTIATE_TEST_SUITE_P(Table, ReviewRefused,
                         ::testing::Values(RefusedReview{"beforeTheFlowIsPrepared",
                                                         R"({"review": {"requestSeconds": 60}})",
                                                         false},
                                           RefusedReview{"afterTheOneLaunch", "{}", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Review, LaunchesOncePerRun) {
  Launch();
  RunUntil(12.0);
  {
    engine::Engine::Scope s(engine());
    EXPECT_TRUE(manager().ShowRateUsDialog());
  }
  RunUntil(20.0);
  EXPECT_EQ(Events("Firebase", "inAppReviewDialogShown").size(), 1u);
  engine::Engine::Scope s(engine());
  // The refusal shows in the answer and in the trace: the second request returns false and the
  // launch count stays at 1.
  EXPECT_FALSE(manager().ShowRateUsDialog());
  EXPECT_EQ(Launches(), 1u);
}

// How the store answers, and what the player's request comes to.
struct StoreAnswer {
  const char* name;
  const char* world;
  bool started;  // what ShowRateUsDialog answers
  const char* line;
  // Both are 0 when the flow fails to load or the launch is never answered; an error from the
  // launch itself counts as failed.
  std::size_t shownEvents, failedEvents;
};

class ReviewStore : public Review, public ::testing::WithParamInterface<StoreAnswer> {};

// A true answer means only that the launch began: in the launchFails and launchNeverAnswers rows
// ShowRateUsDialog returns true, yet no shown event follows.
TEST_P(ReviewStore, AnswersAreLoggedAndTheGameGoesOn) {
  Launch(GetParam().world);
  RunUntil(12.0);
  {
    engine::Engine::Scope s(engine());
    EXPECT_EQ(manager().ShowRateUsDialog(), GetParam().started);
  }
  RunUntil(30.0);
  EXPECT_TRUE(Has(GetParam().line));
  EXPECT_EQ(Events("Firebase", "inAppReviewDialogShown").size(), GetParam().shownEvents);
  EXPECT_EQ(Events("Firebase", "inAppReviewDialogFailed").size(), GetParam().failedEvents);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReviewStore,
    ::testing::Values(
        StoreAnswer{"shown", "{}", true, "Kavaro: inAppReviewDialog Showing", 1, 0},
        StoreAnswer{"loadFails", R"({"review": {"request": "PlayStoreNotFound"}})", false,
                    "Kavaro: inAppReviewDialog Error While Loading.: PlayStoreNotFound", 0, 0},
        StoreAnswer{"launchFails", R"({"review": {"launch": "ErrorLaunchingFlow"}})", true,
                    "Kavaro: inAppReviewDialog Error While Showing..: ErrorLaunchingFlow", 0, 1},
        StoreAnswer{"launchNeverAnswers", R"({"review": {"launch": "never"}})", true,
                    "Kavaro: inAppReviewDialog: Tyring to launch Review Dialog.", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct Layout {
  int type;
  ScreenOrientation orientation;
  const char* active;
};

class RateUsLayout : public Review, public ::testing::WithParamInterface<Layout> {};

TEST_P(RateUsLayout, StyleAndOrientationPickOneLayout) {
  Launch();
  RunUntil(12.0);
  OpenDialog(GetParam().type, GetParam().orientation);
  // All four layouts are checked, so the test fails if a second one is left active beside the
  // right one.
  for (const char* name : {"LandscapeDialogType1", "PortraitDialogType1", "LandscapeDialogType2",
                           "PortraitDialogType2"}) {
    EXPECT_EQ(Object(std::string("Kavaro/RateUsDialog/") + name).activeSelf(),
              std::string(name) == GetParam().active)
        << name;
  }
}

// Type 1 picks the first style, and the other values tried, 0, 2 and 7, all fall to the second.
// Both landscape directions share a layout, as do both portrait ones.
INSTANTIATE_TEST_SUITE_P(
    Table, RateUsLayout,
    ::testing::Values(Layout{1, ScreenOrientation::LandscapeLeft, "LandscapeDialogType1"},
                      Layout{1, ScreenOrientation::Portrait, "PortraitDialogType1"},
                      Layout{0, ScreenOrientation::LandscapeRight, "LandscapeDialogType2"},
                      Layout{2, ScreenOrientation::PortraitUpsideDown, "PortraitDialogType2"},
                      Layout{7, ScreenOrientation::Portrait, "PortraitDialogType2"}));

// Style 1: the stars chosen (in order), then the button pressed.
struct Rating {
  const char* name;
  // The last star decides: {5, 2} counts as a rating of two.
  std::vector<int> stars;
  const char* press;  // "NotNow" (reads "Submit" once a star is chosen) or "Close"
  bool reviewed;
  const char* event;  // "GoodRatingGiven", "BadRatingGiven" or ""
  bool storeReview;
};

class RateUsStars : public Review, public ::testing::WithParamInterface<Rating> {};

TEST_P(RateUsStars, OnlyFourStarsOrMoreGoToTheStore) {
  const Rating& r = GetParam();
  Launch();
  RunUntil(12.0);
  OpenDialog(1, ScreenOrientation::LandscapeLeft);
  const std::string layout = "Kavaro/RateUsDialog/LandscapeDialogType1";
  for (int star : r.stars) Click(layout + "/Stars/Star" + std::to_string(star));
  Click(layout + "/" + r.press);
  RunUntil(20.0);
  // activeSelf is an object's own flag, so the layout must have been switched off itself, not
  // merely hidden by its parent.
  EXPECT_FALSE(Object(layout).activeSelf());
  EXPECT_FALSE(Object("Kavaro/RateUsDialog").activeSelf());
  EXPECT_EQ(Reviewed(), r.reviewed);
  EXPECT_EQ(Events("Firebase", "UserRatedInGame").size(), r.reviewed ? 1u : 0u);
  for (const char* e : {"GoodRatingGiven", "BadRatingGiven"}) {
    // An empty event matches neither name, so both counts must then be 0.
    EXPECT_EQ(Events("Firebase", e).size(), std::string(r.event) == e ? 1u : 0u) << e;
  }
  EXPECT_EQ(Launches(), r.storeReview ? 1u : 0u);
}

// Three and four stars sit on either side of the limit. NotNow submits once a star is chosen and
// otherwise records nothing; Close drops even a chosen five.
INSTANTIATE_TEST_SUITE_P(
    Table, RateUsStars,
    ::testing::Values(Rating{"threeStars", {3}, "NotNow", true, "BadRatingGiven", false},
                      Rating{"fourStars", {4}, "NotNow", true, "GoodRatingGiven", true},
                      Rating{"fiveThenTwo", {5, 2}, "NotNow", true, "BadRatingGiven", false},
                      Rating{"notNowUntouched", {}, "NotNow", false, "", false},
                      Rating{"crossAfterFive", {5}, "Close", false, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Review, ChoosingAgainReplacesTheEarlierChoice) {
  Launch();
  RunUntil(12.0);
  OpenDialog(1, ScreenOrientation::Portrait);
  const std::string layout = "Kavaro/RateUsDialog/PortraitDialogType1";
  Click(layout + "/Stars/Star5");
  Click(layout + "/Stars/Star2");
  engine::Engine::Scope s(engine());
  const auto& m = *Object(layout).GetComponent<sdk::RateUSManager>();
  EXPECT_EQ(m.mIndex, 2);
  std::vector<bool> shown;
  for (const auto& star : m.filledStars) shown.push_back(star->activeSelf());
  // The first click filled all five stars, so the second has to empty the third to fifth as well
  // as keep the first two. mIndex counts from 1.
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(Object(layout + "/NotNow/Label").GetComponent<engine::Text>()->text, "Submit");
}

TEST_F(Review, StyleTwoCancelRecordsNothingAndReviewOpensTheStore) {
  Launch();
  RunUntil(12.0);
  const std::string layout = "Kavaro/RateUsDialog/LandscapeDialogType2";
  for (const char* button : {"Close", "NotNow"}) {
    // Each of the two buttons closes the dialog, so it is opened anew for each pass; together they
    // account for the two cancel events expected below.
    OpenDialog(2, ScreenOrientation::LandscapeLeft);
    Click(layout + "/" + button);
    EXPECT_FALSE(Object("Kavaro/RateUsDialog").activeSelf()) << button;
  }
  RunUntil(14.0);
  EXPECT_EQ(Events("Firebase", "UserCancelledRating").size(), 2u);
  EXPECT_FALSE(Reviewed());
  OpenDialog(2, ScreenOrientation::LandscapeLeft);
  // This style has no star step here: the one button records the rating and launches the store
  // review.
  Click(layout + "/Review");
  RunUntil(20.0);
  EXPECT_TRUE(Reviewed());
  EXPECT_EQ(Events("Firebase", "UserRatedInGame").size(), 1u);
  EXPECT_EQ(Launches(), 1u);
}

// The orientation comes from the device timeline, so the test activates the dialog itself;
// OpenDialog would overwrite the orientation and hide whether the turn had arrived.
TEST_F(Review, TheDialogFollowsThePhoneTurnedDuringTheRun) {
  Launch(R"({"deviceTimeline": [{"at": 13, "orientation": "Portrait"}]})");
  RunUntil(14.0);
  // Confirms that the turn at 13 s took place before the layout is judged.
  ASSERT_TRUE(HasRecord("device", "orientation", "Portrait"));
  engine::Engine::Scope s(engine());
  sdk::ServiceSettings::Current().ReviewDialogType = 1;
  Object("Kavaro/RateUsDialog").SetActive(true);
  EXPECT_TRUE(Object("Kavaro/RateUsDialog/PortraitDialogType1").activeSelf());
  EXPECT_FALSE(Object("Kavaro/RateUsDialog/LandscapeDialogType1").activeSelf());
}

}  // namespace
}  // namespace sdktest
