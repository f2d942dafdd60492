/*
 * Feeds trace records to app::SdkStory and compares the sentences it tells with those expected.
 * Each case holds its records as JSON text; they are parsed and read in order by one story object,
 * and the lines from all of them are gathered into a single list. That list must match exactly, so
 * a record that should be passed over is tested simply by expecting no line for it.
 */
#include "app/launch/sdk_story.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

struct StoryCase {
  // Also serves as the test's name through the generator below, so it has to be unique and free of
  // spaces.
  std::string label;
  std::vector<std::string> records;  // JSON, in order
  std::vector<std::string> lines;    // told, in order
};

class SdkStoryTest : public ::testing::TestWithParam<StoryCase> {};

// The records the console tells as the SDK's story, and those it passes over.
TEST_P(SdkStoryTest, TellsTheRecordsAPlayerWouldNotice) {
  // One object reads the whole case, so anything it remembers from one record can affect how it
  // tells a later one.
  app::SdkStory story;
  std::vector<std::string> lines;
  for (const std::string& r : GetParam().records) {
    // A record may give no line at all or several, so the results are appended instead of being
    // matched one to one with the records.
    for (std::string& l : story.Read(Json::parse(r))) lines.push_back(std::move(l));
  }
  // The order counts as well as the texts, and an extra line fails the case.
  EXPECT_EQ(lines, GetParam().lines);
}

// An ad is told once, at its paid record, where the revenue is known: 0.0012 is written with six
// decimals as 0.001200, and a missing placement as a question mark. Show, displayed, impression
// and closed add nothing for an interstitial, whereas a banner is told when displayed. Destroying
// an mrec is told only when the value is "created", not "none". Of the AdsConfig reads, only the
// one from the defaults gives a line. Log lines and toasts are recognised by their text, and 2/1
// is carried over as needed/this.
INSTANTIATE_TEST_SUITE_P(
    Records, SdkStoryTest,
    ::testing::Values(
        StoryCase{"consentRefused",
                  {R"({"kind":"consent","answer":"ConsentForm","canRequestAds":false})",
                   R"({"kind":"consent","call":"CanRequestAds","result":false})"},
                  {"consent answered: ads may not be requested"}},
        StoryCase{
            "remoteConfigFromDefaults",
            {R"({"kind":"remote_config","service":"Firebase","answer":"Fetch","status":"Success","how":"cached"})",
             R"({"kind":"remote_config","service":"Firebase","call":"GetValue","key":"LTVjson_Android","source":"remote"})",
             R"({"kind":"remote_config","service":"Firebase","call":"GetValue","key":"AdsConfig","source":"default"})",
             R"({"kind":"remote_config","service":"Firebase","call":"GetValue","key":"AdsConfig","source":"remote"})"},
            {"remote configuration not taken: AdsConfig from default, the shipped one kept"}},
        StoryCase{
            "fetchFailed",
            {R"({"kind":"remote_config","service":"Firebase","answer":"Fetch","status":"Failure","how":"server"})"},
            {"remote configuration not fetched (Failure): the shipped AdsConfig is kept"}},
        StoryCase{
            "adShownIsToldWhenPaid",
            {R"({"kind":"ad","network":"AppLovinMAX","format":"interstitial","call":"show","ready":true})",
             R"({"kind":"ad","network":"AppLovinMAX","format":"interstitial","answer":"displayed"})",
             R"({"kind":"ad","network":"AppLovinMAX","format":"interstitial","answer":"impression"})",
             R"({"kind":"ad","network":"AppLovinMAX","format":"interstitial","answer":"paid","revenue":0.0012})",
             R"({"kind":"ad","network":"AppLovinMAX","format":"interstitial","answer":"closed"})"},
            {"ad shown: interstitial from AppLovinMAX, placement ?, 0.001200 USD"}},
        StoryCase{
            "adFailedToShow",
            {R"({"kind":"ad","network":"AdMob","format":"rewarded","answer":"showFailed","error":"Ad expired"})"},
            {"ad failed to show: rewarded from AdMob (Ad expired)"}},
        StoryCase{
            "bannerShownAndHidden",
            {R"({"kind":"ad","network":"AdMob","format":"banner","answer":"loaded"})",
             R"({"kind":"ad","network":"AdMob","format":"banner","answer":"displayed"})",
             R"({"kind":"ad","network":"AppLovinMAX","format":"mrec","call":"destroy","value":"none"})",
             R"({"kind":"ad","network":"AppLovinMAX","format":"mrec","call":"destroy","value":"created"})"},
            {"banner shown from AdMob", "mrec hidden from AppLovinMAX"}},
        StoryCase{
            "refusals",
            {R"({"kind":"log","level":"info","text":"Kavaro: Cannot Show Ads because of time."})",
             R"({"kind":"log","level":"info","text":"Kavaro: Inters Cannot be Shown Due to Session Number. 2/1"})",
             R"({"kind":"toast","text":"Rewarded Videos are Not Available. Check your internet connection."})",
             R"({"kind":"log","level":"info","text":"Kavaro: Loading Rewarded Ads."})"},
            {"interstitial refused: too soon after the last one (ad spacing)",
             "interstitial refused: session number too low (needed/this: 2/1)",
             "rewarded video refused: no ad available (toast \"Rewarded Videos are Not "
             "Available. Check your internet connection.\")"}}),
    [](const auto& info) { return info.param.label; });

}  // namespace
