// AdMob's stand-in, through the client's calls and ad objects.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/admob/admob.h"
#include "platform/admob/admob_world.h"
#include "stand_in_fixture.h"

namespace {

using namespace platform::admob;
using platform::Callback;

// Runs the client's AdMob calls against a simulated ad service whose delays, fill and errors come
// from a JSON world given to Start. Time moves forward through RunFor, so the fixture cases read
// their counters just before and just after a configured delay. Loaded ads reach the test through
// the load callback, and later events go to handlers set on that ad object. The AdMobWorld cases
// need no fixture: they check how the JSON text is parsed, which errors it gives and which
// defaults survive.
class AdMobStandInTest : public platformtest::StandInTest {};

TEST_F(AdMobStandInTest, InitialiseAndLoadAnswerAtTheirDelays) {
  Start(R"({"admob": {"initDelay": 0.6, "formats": {"interstitial": {"loadDelay": 1.0},
                                                   "rewarded": {"fill": 0, "loadError": "empty"}}}})");
  int initialised = 0;
  MobileAds::Initialize(Callback<InitializationStatus>([&](auto) { ++initialised; }));
  EXPECT_EQ(initialised, 0);
  RunFor(0.5);
  EXPECT_EQ(initialised, 0);
  RunFor(0.2);
  EXPECT_EQ(initialised, 1);

  std::shared_ptr<InterstitialAd> interstitial;
  std::optional<LoadAdError> rewardedError;
  int answers = 0;
  // The rewarded load below sets no loadDelay, so it answers at the default world's delay. The
  // counts of 0 after 0.9 s and 2 after 1.6 s hold for it only while that default lies between the
  // two.
  InterstitialAd::Load("unit-i", {},
                       InterstitialAd::LoadCallback([&](auto ad, std::optional<LoadAdError> e) {
                         ++answers;
                         EXPECT_FALSE(e.has_value());
                         interstitial = ad;
                       }));
  RewardedAd::Load("unit-r", {}, RewardedAd::LoadCallback([&](auto ad, auto e) {
                     ++answers;
                     EXPECT_EQ(ad, nullptr);
                     rewardedError = e;
                   }));
  EXPECT_EQ(answers, 0);
  RunFor(0.9);
  EXPECT_EQ(answers, 0);
  RunFor(0.7);
  EXPECT_EQ(answers, 2);
  // ASSERT rather than EXPECT, because the next line dereferences the pointer and a failed load
  // would leave it null.
  ASSERT_NE(interstitial, nullptr);
  EXPECT_TRUE(interstitial->CanShowAd());
  ASSERT_TRUE(rewardedError.has_value());
  EXPECT_EQ(rewardedError->GetMessage(), "empty");
}

TEST_F(AdMobStandInTest, NothingReachesAGoneOwnerOrADestroyedAd) {
  Start(R"({"admob": {"formats": {"interstitial": {"loadDelay": 0.2, "watchSeconds": 1}}}})");
  engine::GameObject& gone = Owner();
  int loads = 0;
  InterstitialAd::Load("unit", {},
                       InterstitialAd::LoadCallback(gone, [&](auto, auto) { ++loads; }));
  // The owner goes while its load is still under way, before the 0.2 s are up. The second load has
  // no owner and must deliver its ad, which shows that loads were answered in this span and that
  // the first one was dropped.
  DestroyNow(gone);
  std::shared_ptr<InterstitialAd> ad;
  InterstitialAd::Load("unit", {}, InterstitialAd::LoadCallback([&](auto a, auto) { ad = a; }));
  RunFor(0.5);
  EXPECT_EQ(loads, 0);
  ASSERT_NE(ad, nullptr);
  int events = 0;
  ad->OnAdFullScreenContentOpened = Callback<>([&] { ++events; });
  ad->OnAdFullScreenContentClosed = Callback<>([&] { ++events; });
  ad->OnAdPaid = Callback<AdValue>([&](AdValue) { ++events; });
  ad->Show();
  EXPECT_EQ(events, 0);  // the show's events come later
  // Show has queued its events but delivered none yet, so destroying the ad here must cancel them.
  // The 2 s that follow outlast the 1 s watch time, so a late open, close or paid event would be
  // counted.
  ad->Destroy();
  RunFor(2.0);
  EXPECT_EQ(events, 0);
}

// Each pair is a world text and the whole message expected for it: file, dotted key path, then the
// reason. Changing a message or adding a format means changing these texts too.
TEST(AdMobWorld, BadValuesNameTheFileAndKey) {
  platformtest::ExpectWorldErrors({
      {R"({"admob": {"formats": {"video": {}}}})",
       "w.json: admob.formats.video: unknown ad format (expected appOpen, interstitial, "
       "rewarded, rewardedInterstitial, banner, mrec or native)"},
      {R"({"admob": {"formats": {"rewarded": {"reward": "sometimes"}}}})",
       "w.json: admob.formats.rewarded.reward: unknown value \"sometimes\" (expected one of "
       "\"beforeClose\", \"afterClose\", \"never\")"},
      {R"({"admob": {"formats": {"banner": {"placementRevenue": {"Menu": -1}}}}})",
       "w.json: admob.formats.banner.placementRevenue.Menu: expected a number from 0 to 1000"},
      {R"({"admob": {"initDelay": -1}})",
       "w.json: admob.initDelay: expected a number of at least 0"},
  });
}

// The section's keys left out keep the default world's values; the rest of the World is untouched.
TEST(AdMobWorld, KeysLeftOutKeepTheDefaults) {
  using platform::AdFormatKind;
  using platform::AdMobWorld;
  const platform::World w =
      platform::World::Parse(R"({"admob": {"formats": {"appOpen": {"fill": 0.5}}}})", "w.json");
  // Comparing whole worlds, with one field changed on the default, also catches a parser that
  // disturbs a setting the text never mentions.
  platform::World expected = platform::World::Default();
  expected.Section<AdMobWorld>().formats[AdFormatKind::AppOpen].fill = 0.5;
  EXPECT_EQ(w, expected);
  EXPECT_EQ(
      w.Section<AdMobWorld>().Format(AdFormatKind::AppOpen).loadDelay,
      platform::World::Default().Section<AdMobWorld>().Format(AdFormatKind::AppOpen).loadDelay);
}

}  // namespace
