/*
 * Runs gameplay levels by scene time and checks the countdown text, the time-reward offer, the
 * stored best time and the star animations. The timer counts down from the level's limit, writes
 * the truncated remainder to its first child and sets TimesUp once that remainder reaches 0, after
 * which the offer opens with a delay. RunSceneTime takes an absolute time since the scene was
 * loaded, so successive calls in a test need rising values.
 */
#include "game/timer/timer.h"

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_controller.h"
#include "game/levels/levels_controller.h"
#include "game/timer/star_controller.h"
#include "screens_fixture.h"

namespace gametest {
namespace {

class TimerTest : public ScreensFixture {
 protected:
  game::Timer& timer() { return *Object("HUD/Timer").GetComponent<game::Timer>(); }
  const std::string& countdown() { return text("HUD/Timer/Countdown"); }
  // True while the offer is requested but its delayed call has not run yet.
  bool offerRequested() { return ui().IsInvoking("ShowTimeRewardedScreen"); }
};

TEST_F(TimerTest, CountdownShowsMinutesAndSecondsAndRequestsTheOfferOnceAtZero) {
  Open(kGameplay, 1);  // 180 s
  // The remainder is truncated and seconds are not padded: 180 - 0.4 = 179.6 shows 2:59, and 65 s
  // left shows 1:5. At 179.5 the remaining 0.5 truncates to 0, so the time is up before the full
  // limit has passed.
  const struct {
    double at;
    const char* shown;
    bool requested;
  } steps[] = {{0.4, "2:59", false},
               {115.0, "1:5", false},
               {178.9, "0:1", false},
               {179.5, "0:0", true},
               {180.4, "0:0", true}};
  for (const auto& s : steps) {
    RunSceneTime(s.at);
    EXPECT_EQ(countdown(), s.shown) << s.at;
    EXPECT_EQ(timer().TimesUp, s.requested) << s.at;
  }
  RunFrames(20);  // the offer opens 1.5 s after the request
  EXPECT_TRUE(shown("Screens/TimeRewardedVideoScreen"));
  RunFrames(600);  // paused behind the offer: the countdown stands still and asks nothing more
  EXPECT_EQ(countdown(), "0:0");
  EXPECT_FALSE(offerRequested());
}

TEST_F(TimerTest, CountdownTraceHasOneTextRecordPerShownChange) {
  Open(kGameplay, 2);  // 200 s
  RunSceneTime(10.0);
  std::vector<std::string> shownTexts;
  for (const auto& r : records()) {
    // Many frames run per second, but a record is expected only when the text changes: 3:20 down
    // to 3:10 gives eleven.
    if (r["kind"] == "text" && r["path"] == "HUD/Timer/Countdown") shownTexts.push_back(r["text"]);
  }
  const std::vector<std::string> expected = {"3:20", "3:19", "3:18", "3:17", "3:16", "3:15",
                                             "3:14", "3:13", "3:12", "3:11", "3:10"};
  EXPECT_EQ(shownTexts, expected);
}

TEST_F(TimerTest, ATextPutFirstUnderTheTimerTakesTheCountdownFromTheNextPass) {
  Open(kGameplay, 1);  // 180 s
  RunSceneTime(0.4);
  ASSERT_EQ(countdown(), "2:59");
  engine::GameObject& fresh = engine().CreateObject("Fresh");
  engine().Reparent(fresh, &Object("HUD/Timer"), false);
  fresh.transform().SetAsFirstSibling();
  RunSceneTime(1.4);  // a first child without a text: nothing is shown anywhere
  EXPECT_EQ(countdown(), "2:59");
  auto& taken = fresh.AddComponent<engine::Text>();
  RunSceneTime(2.4);
  // The count went on while there was nowhere to show it: 180 - 2.4 = 177.6, shown as 2:57.
  EXPECT_EQ(taken.text, "2:57");
  EXPECT_EQ(countdown(), "2:59");  // no longer the first child: left as it was
}

TEST_F(TimerTest, ATimeRewardLetsTheOfferComeOnceMore) {
  Open(kGameplay, 1);
  RunSceneTime(179.5);
  RunFrames(100);
  ASSERT_TRUE(shown("Screens/TimeRewardedVideoScreen"));
  // The reward restarts the countdown at 75 s, so the later times are measured from this moment.
  const double grantedAt = engine().time().timeSinceLevelLoad;
  ui().GetReward();
  RunFrames(1);
  EXPECT_EQ(countdown(), "1:15");
  EXPECT_FALSE(timer().TimesUp);
  // 75 - 73.9 leaves 1.1, which truncates to 1; at 74.1 the 0.9 left truncates to 0 and the time
  // is up again.
  RunSceneTime(grantedAt + 73.9);
  EXPECT_FALSE(timer().TimesUp);
  RunSceneTime(grantedAt + 74.1);  // remaining truncates to 0
  EXPECT_TRUE(timer().TimesUp);
  RunFrames(100);
  EXPECT_TRUE(shown("Screens/TimeRewardedVideoScreen"));
}

TEST_F(TimerTest, BestTimeIsKeptPerLevelUnderItsKey) {
  prefs().SetInt("levelTimeValue3", 20);
  Open(kGameplay, 3);  // 180 s
  RunSceneTime(180.0 - 42.7);
  game::GameController::instance()->m_levelController->ChangeTask();
  EXPECT_EQ(text("Screens/LevelCompleteScreen/Time/Text"), "0:37");
  // The larger 37 replaces the stored 20, and only under the key of the level played.
  EXPECT_EQ(prefs().GetInt("levelTimeValue3"), 37);
  EXPECT_FALSE(prefs().HasKey("levelTimeValue1"));
}

TEST_F(TimerTest, LevelWithoutALimitKeepsTheDefault) {
  Open(kGameplay, 7);  // the fixture has limits for three levels only
  EXPECT_FLOAT_EQ(timer().LevelTime, 100.0f);
}

TEST_F(TimerTest, StarsStartHiddenAndPlayTheirAnimationWhenCalled) {
  Open(kGameplay, 2);
  auto& stars = *Object("GameController/Stars").GetComponent<game::StarController>();
  // The level number is a zero-based index: level 2 becomes 1, which picks the second limit, 200
  // s.
  EXPECT_EQ(stars.levelNumber, 1);
  EXPECT_FLOAT_EQ(stars.levelBestTime, 200.0f);
  auto star = [&](int i) -> engine::GameObject& {
    return Object("Screens/LevelCompleteScreen/StarPanel/Slot" + std::to_string(i) + "/Star");
  };
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(star(i).activeSelf());
  // Finishes the level's only task so that the level-complete screen is shown; without it the
  // stars could not be active in the hierarchy.
  game::GameController::instance()->m_levelController->ChangeTask();
  stars.PlayStar1();
  stars.PlayStar3();
  EXPECT_TRUE(star(1).activeInHierarchy());
  EXPECT_FALSE(star(2).activeSelf());
  EXPECT_TRUE(star(3).activeInHierarchy());
  EXPECT_TRUE(
      star(3).GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("StarAnim"));
}

}  // namespace
}  // namespace gametest
