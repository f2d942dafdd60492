/*
 * Tests that run the game in a window session and act on it as a person would. Input is pushed as
 * SDL events and frames are run to carry it through; the outcome is then looked for in the trace,
 * in the engine's state or in the pixels read back after a draw. Trace searches mostly start from
 * a line count taken before the action, so that earlier lines cannot satisfy them. The scratch
 * directory is declared before the session and so outlives it. The command tests go through the
 * command line instead and check exit codes, messages and the store.
 */
#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>

#include "app/cli.h"
#include "app/launch/play.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/type_info.h"
#include "engine/input/input_system.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/image.h"
#include "platform/ads/ad_answers.h"
#include "platform/core/dialog_answers.h"
#include "platform/max/max.h"
#include "platform/play/app_update.h"
#include "platform/play/review.h"
#include "view/ad_overlay.h"
#include "view/input_bridge.h"
#include "window_support.h"

namespace {

using windowtest::MouseButton;
using windowtest::Near;
using windowtest::PixelAt;
using windowtest::Rgb;
using windowtest::TempDir;

// The number of the first trace line from line `from` on (counted from the launch's first) that
// holds every part; npos when none does.
std::size_t FindLine(const view::TraceTail& trace, std::initializer_list<const char*> parts,
                     std::size_t from = 0) {
  for (std::size_t i = std::max(from, trace.first()); i < trace.total(); ++i) {
    const std::string& line = trace.lines()[i - trace.first()];
    bool all = true;
    for (const char* p : parts) all = all && line.find(p) != std::string::npos;
    if (all) return i;
  }
  return std::string::npos;
}

// Steps until `done` holds, at most `frames` frames; whether it held.
template <class F>
bool StepUntil(app::WindowSession& s, int frames, F done) {
  // The condition is asked before each frame and once more after the last, so one that already
  // holds costs no frame. If the session ends on the way the answer is false, without asking
  // again.
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    if (!s.StepFrames(1)) return false;
  }
  return done();
}

TEST(WindowMenu, PlayButtonIsDrawnInItsRectangleAndAClickAtItsCentreReachesModeSelection) {
  TempDir dir;
  app::WindowOptions o = windowtest::Quick(dir);
  o.play.launch.startScene = "MainMenu";
  o.play.launch.autopilot = false;
  app::WindowSession s(o);
  ASSERT_TRUE(s.StepFrames(10));
  // Drawn explicitly, so that the pixels and the rectangles looked up next belong to the same
  // picture.
  s.Draw();
  int w = 0, h = 0;
  const std::vector<unsigned char> px = s.window().ReadPixels(w, h);
  const view::DrawnGraphic* play = s.ui().Find("Canvas/Play");
  ASSERT_NE(play, nullptr);
  const view::Box2 r = play->rect;
  ASSERT_GT(r.w, 20);
  const int midY = static_cast<int>(r.y + r.h / 2);
  // The button's colour fills its rectangle (beside the label), and stops at its edge.
  const Rgb left = PixelAt(px, w, static_cast<int>(r.x + r.w * 0.05f), midY);
  const Rgb right = PixelAt(px, w, static_cast<int>(r.x + r.w * 0.95f), midY);
  // Four pixels left of the button's edge, which must show something other than its fill.
  const Rgb outside = PixelAt(px, w, static_cast<int>(r.x) - 4, midY);
  EXPECT_TRUE(Near(left, right)) << left.r << "," << left.g << "," << left.b;
  EXPECT_FALSE(Near(left, outside));
  // The label: bright text pixels in the middle of the button, none in its margins.
  int label = 0, margin = 0;
  // The scan stays two pixels inside the rectangle, so blended edge pixels count for neither side.
  for (int y = static_cast<int>(r.y + 2); y < static_cast<int>(r.y + r.h - 2); ++y) {
    for (int x = static_cast<int>(r.x + 2); x < static_cast<int>(r.x + r.w - 2); ++x) {
      const Rgb p = PixelAt(px, w, x, y);
      if (p.r > 200 && p.g > 200 && p.b > 200) {
        // The conditional chooses which counter to increment. For a button at x 100 and 200 wide,
        // bright pixels strictly between 160 and 240 count as label, the others as margin.
        ++(x > r.x + r.w * 0.3f && x < r.x + r.w * 0.7f ? label : margin);
      }
    }
  }
  EXPECT_GT(label, 40);
  EXPECT_EQ(margin, 0);

  // Press and release are each followed by a frame of their own, so the button is seen held before
  // it is let go.
  MouseButton(true, r.x + r.w / 2, r.y + r.h / 2);
  ASSERT_TRUE(s.Frame());
  MouseButton(false, r.x + r.w / 2, r.y + r.h / 2);
  ASSERT_TRUE(s.Frame());
  const std::size_t click =
      FindLine(s.trace(), {R"("kind":"ui_click")", R"("object":"Canvas/Play")", R"("clicked")"});
  ASSERT_NE(click, std::string::npos);
  // The search starts at the click's own line, so an activation of ModeSelection from before the
  // click would not count.
  ASSERT_TRUE(StepUntil(s, 600, [&] {
    return FindLine(s.trace(), {R"("step":"activated")", R"("name":"ModeSelection")"}, click) !=
           std::string::npos;
  }));
}

// Both clicks are queued before any frame runs, so the bridge meets press, release, press and
// release together and has to spread them out.
TEST(WindowInput, TwoClicksWithinOneFrameAreTwoTouchesOneFrameApart) {
  TempDir dir;
  app::WindowOptions o = windowtest::Quick(dir);
  o.play.launch.startScene = "MainMenu";
  o.play.launch.autopilot = false;
  app::WindowSession s(o);
  ASSERT_TRUE(s.Frame());
  // Warnings from the launch itself lie before this mark and are left out of the check.
  const std::size_t before = s.trace().total();
  // A corner of the screen where no control is.
  for (int i = 0; i < 2; ++i) {
    MouseButton(true, 5, 5);
    MouseButton(false, 5, 5);
  }
  // Four frames leave room for the held-back second press and its release; the touch count of zero
  // at the end shows that neither finger is stuck.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(s.Frame());
  // The input system refuses a finger touching again in the frame it lifted, with a warning:
  // the bridge holds the second press for the next frame instead.
  EXPECT_EQ(FindLine(s.trace(), {R"("level":"warning")"}, before), std::string::npos);
  EXPECT_EQ(s.engine().State<engine::InputSystem>().touchCount(), 0);
}

TEST(WindowGameplay, TheGorillaIsNearTheCentreAndTheHealthBarIsDrawnAsWideAsItsFill) {
  TempDir dir;
  app::WindowOptions o = windowtest::Quick(dir);
  o.play.launch.startScene = "GamePlay";
  o.play.launch.level = 1;
  o.play.launch.autopilot = false;
  app::WindowSession s(o);
  // After the fly-over, the follow camera.
  ASSERT_TRUE(StepUntil(s, 60 * 60, [&] {
    return FindLine(s.trace(), {R"("subject":"camera")", R"("mode":"SmoothFollow")"}) !=
           std::string::npos;
  }));
  // One more second lets the follow camera settle before the gorilla's place on screen is
  // measured.
  ASSERT_TRUE(s.StepFrames(60));
  engine::Engine& e = s.engine();
  engine::GameObject* bar = e.FindByPath("HUDCanvas/HealthBar");
  ASSERT_NE(bar, nullptr);
  {
    // The component is changed from the test and not from within a frame, so the call is wrapped
    // in a scope on this session's engine.
    engine::Engine::Scope scope(e);
    // No frame is stepped between this and the draw, so no game update can set the fill again
    // before it is measured.
    bar->GetComponent<engine::Image>()->SetFillAmount(0.4f);
  }
  s.Draw();
  int w = 0, h = 0;
  const std::vector<unsigned char> px = s.window().ReadPixels(w, h);

  engine::GameObject* gorilla = e.FindByPath("Player/Gorilla");
  ASSERT_NE(gorilla, nullptr);
  glm::vec2 at;
  // Aims 0.9 above the object's position, so that the pixel sampled below falls on the body.
  ASSERT_TRUE(s.world().Project(gorilla->transform().position() + glm::vec3(0, 0.9f, 0), w, h, at));
  // With a width of 1000 the gorilla may stand anywhere between x 350 and 650; vertically the
  // allowance is a quarter of the height either way.
  EXPECT_LT(std::abs(at.x - w / 2.0f), w * 0.15f);
  EXPECT_LT(std::abs(at.y - h / 2.0f), h * 0.25f);
  const Rgb body = PixelAt(px, w, static_cast<int>(at.x), static_cast<int>(at.y));
  // The three channels together stay under 240, an average below 80 each, which is dark whatever
  // the tint.
  EXPECT_LT(body.r + body.g + body.b, 3 * 80) << "the gorilla's dark grey-box";

  const view::DrawnGraphic* drawn = s.ui().Find("HUDCanvas/HealthBar");
  ASSERT_NE(drawn, nullptr);
  // The layout's own answer comes first: a bar 200 wide must report a filled width of 80, give or
  // take one. The pixel count below then checks that what was drawn agrees.
  EXPECT_NEAR(drawn->filled.w, 0.4f * drawn->rect.w, 1.0f);
  // Count the bar's own colour along its middle row.
  const int y = static_cast<int>(drawn->rect.y + drawn->rect.h / 2);
  // Sampled two pixels in from the left edge, inside the part that a 0.4 fill covers, so this is
  // the fill's colour and not the background's.
  const Rgb colour = PixelAt(px, w, static_cast<int>(drawn->rect.x) + 2, y);
  int width = 0;
  for (int x = static_cast<int>(drawn->rect.x); x < static_cast<int>(drawn->rect.x + drawn->rect.w);
       ++x) {
    // A tighter tolerance than the default, so that a background of a similar shade is not counted
    // as fill.
    if (Near(PixelAt(px, w, x, y), colour, 4)) ++width;
  }
  EXPECT_NEAR(width, 0.4f * drawn->rect.w, 3.0f);
}

TEST(WindowGameplay, ARendererWithoutALookOrAColliderIsSkippedAndNamedOnce) {
  TempDir dir;
  // The test edits the looks, so it works on a copy and leaves the shipped content as it was for
  // the other tests.
  std::filesystem::copy(ONSLAUGHT_CONTENT_DIR, dir / "content",
                        std::filesystem::copy_options::recursive);
  // The river and the sea lose their looks: their renderers have no collider either.
  nlohmann::json looks = nlohmann::json::parse(windowtest::ReadFile(dir / "content/looks.json"));
  auto& rules = looks["objects"];
  // remove_if moves the kept rules to the front and erase cuts off the rest. Reading the name with
  // a default lets a rule without one stay, where indexing a missing key of a const object would
  // not be allowed.
  rules.erase(std::remove_if(rules.begin(), rules.end(),
                             [](const nlohmann::json& r) {
                               return r.value("name", "") == "River" ||
                                      r.value("name", "") == "Sea";
                             }),
              rules.end());
  windowtest::WriteFile(dir / "content/looks.json", looks.dump());
  app::WindowOptions o = windowtest::Quick(dir);
  o.play.content = dir / "content";
  o.play.launch.startScene = "GamePlay";
  o.play.launch.level = 1;
  o.play.launch.autopilot = false;
  app::WindowSession s(o);
  ASSERT_TRUE(s.StepFrames(2));
  s.Draw();
  // The second draw meets the same renderers again; the set compared below must still hold just
  // the two paths.
  s.Draw();
  EXPECT_EQ(s.world().skipped(), (std::set<std::string>{"Water/River", "Water/Sea"}));
  // The buildings' renderers take their collider's box.
  EXPECT_GE(s.stats().objects, 17);
}

// The finger goes down at the stick's centre, is dragged and then held. The player's distance and
// the trace must both show the movement.
TEST(WindowInput, AFingerDraggedOnTheMovementStickMovesThePlayer) {
  TempDir dir;
  app::WindowOptions o = windowtest::Quick(dir);
  o.play.launch.startScene = "GamePlay";
  o.play.launch.level = 1;
  o.play.launch.autopilot = false;
  app::WindowSession s(o);
  ASSERT_TRUE(s.StepFrames(600));
  // One whole frame after the long step, so that the stick's rectangle is there to be looked up.
  ASSERT_TRUE(s.Frame());
  const view::DrawnGraphic* stick = s.ui().Find("TouchControls/Joystick");
  ASSERT_NE(stick, nullptr);
  engine::GameObject* gorilla = s.engine().FindByPath("Player/Gorilla");
  ASSERT_NE(gorilla, nullptr);
  const glm::vec3 before = gorilla->transform().position();
  const std::size_t lines = s.trace().total();
  // Finger events carry fractions of the window, so its size is needed to turn the stick's pixel
  // position into them.
  const int w = s.window().width(), h = s.window().height();
  const float cx = stick->rect.x + stick->rect.w / 2, cy = stick->rect.y + stick->rect.h / 2;
  windowtest::Finger(SDL_FINGERDOWN, cx, cy, w, h);
  ASSERT_TRUE(s.Frame());
  // Screen y grows downwards, so subtracting pushes the stick up. 0.45 of the height stays just
  // inside the rectangle, whose edge is at 0.5.
  windowtest::Finger(SDL_FINGERMOTION, cx, cy - stick->rect.h * 0.45f, w, h);
  // No further motion is sent: a finger that rests off-centre must keep the player moving for all
  // 90 frames.
  for (int i = 0; i < 90; ++i) ASSERT_TRUE(s.Frame());
  windowtest::Finger(SDL_FINGERUP, cx, cy - stick->rect.h * 0.45f, w, h);
  ASSERT_TRUE(s.Frame());
  const glm::vec3 after = gorilla->transform().position();
  EXPECT_GT(glm::length(after - before), 2.0f);
  EXPECT_NE(FindLine(s.trace(), {R"("kind":"transform")", R"("path":"Player/Gorilla")"}, lines),
            std::string::npos);
}

TEST(WindowInput, TheMovementKeysHoldAFingerOnTheStick) {
  TempDir dir;
  app::WindowOptions o = windowtest::Quick(dir);
  o.play.launch.startScene = "GamePlay";
  o.play.launch.level = 1;
  o.play.launch.autopilot = false;
  app::WindowSession s(o);
  ASSERT_TRUE(s.StepFrames(600));
  ASSERT_TRUE(s.Frame());
  engine::GameObject* gorilla = s.engine().FindByPath("Player/Gorilla");
  ASSERT_NE(gorilla, nullptr);
  const glm::vec3 before = gorilla->transform().position();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // The key is identified by its symbol alone; the same event is reused below with its type
  // changed for the release.
  key.key.keysym.sym = SDLK_w;
  windowtest::Push(key);
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(s.Frame());
  // The stick holds the keyboard's finger while the key is down.
  EXPECT_TRUE(s.engine().State<engine::InputSystem>().FindTouch(view::InputBridge::kStickFinger));
  key.type = SDL_KEYUP;
  windowtest::Push(key);
  // The lift is given two frames to pass through the input system before the touch is looked for.
  ASSERT_TRUE(s.Frame());
  ASSERT_TRUE(s.Frame());
  EXPECT_FALSE(s.engine().State<engine::InputSystem>().FindTouch(view::InputBridge::kStickFinger));
  EXPECT_GT(glm::length(gorilla->transform().position() - before), 1.0f);
}

// A world where the first level's end shows an interstitial.
app::WindowOptions AdRun(const TempDir& dir) {
  app::WindowOptions o = windowtest::Quick(dir);
  // ordered_json keeps the keys in the order of the shipped file; plain json would sort them when
  // the text is written out again.
  nlohmann::ordered_json config = nlohmann::ordered_json::parse(
      windowtest::ReadFile(std::string(ONSLAUGHT_CONTENT_DIR) + "/text/AdsConfig.json"));
  config["Default"]["Inter"]["StartFromSession"] = 1;
  nlohmann::ordered_json world;
  world["player"]["pauses"] = 0;
  // The remote value is a string holding JSON text, not a nested object, hence the dump inside the
  // outer document.
  world["remoteConfig"]["values"]["AdsConfig"] = config.dump();
  world["remoteConfig"]["values"]["LTVjson_Android"] = R"({"ltvjson":{}})";
  windowtest::WriteFile(dir / "world.json", world.dump());
  o.play.world = dir / "world.json";
  return o;
}

// The person takes over from the autopilot with a press in the screen's corner.
void TakeOver(app::WindowSession& s) {
  // Press and release each get a frame. A failed assertion leaves this helper alone, so the
  // calling test would go on with the autopilot still in charge.
  MouseButton(true, 3, 3, SDL_BUTTON_RIGHT);
  ASSERT_TRUE(s.Frame());
  MouseButton(false, 3, 3, SDL_BUTTON_RIGHT);
  ASSERT_TRUE(s.Frame());
  ASSERT_TRUE(s.app().personInControl());
}

TEST(WindowAds, AnInterstitialStaysUntilThePersonClosesItWithItsButton) {
  TempDir dir;
  app::WindowSession s(AdRun(dir));
  // The autopilot, left on by these options, plays the level to its end; it has 200 seconds of
  // game time for that. The person takes over afterwards, before the ad is shown.
  ASSERT_TRUE(StepUntil(s, 60 * 200, [&] {
    return FindLine(s.trace(), {R"("path":"Screens/LevelCompletePanel","value":true)"}) !=
           std::string::npos;
  }));
  TakeOver(s);
  // A reference to the engine's own list, so the conditions and checks below see ads come and go
  // without asking for it again.
  const auto& showing = s.engine().State<platform::AdAnswers>().showing();
  ASSERT_TRUE(StepUntil(s, 600, [&] { return !showing.empty(); }));
  EXPECT_EQ(showing.back().format, platform::AdFormatKind::Interstitial);
  // The World would have closed it after its viewing time; the person has not.
  ASSERT_TRUE(s.StepFrames(60 * 10));
  ASSERT_EQ(showing.size(), 1u);
  const std::size_t before = s.trace().total();
  s.Draw();
  int w = 0, h = 0;
  const std::vector<unsigned char> px = s.window().ReadPixels(w, h);
  const view::Box2 close = view::AdOverlay::CloseButton(w, h);
  // Sampled three pixels in from the button's corner, away from its centre. Strong red with little
  // green tells the button from a white or grey background.
  const Rgb red = PixelAt(px, w, static_cast<int>(close.x + 3), static_cast<int>(close.y + 3));
  EXPECT_GT(red.r, 150);
  EXPECT_LT(red.g, 80);
  MouseButton(true, close.x + close.w / 2, close.y + close.h / 2);
  ASSERT_TRUE(s.Frame());
  MouseButton(false, close.x + close.w / 2, close.y + close.h / 2);
  // The release is worked off and the closed answer reaches the game's handler within these
  // frames; both leave a line in the trace.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.Frame());
  EXPECT_TRUE(showing.empty());
  EXPECT_NE(FindLine(s.trace(), {R"("format":"interstitial","answer":"closed")"}, before),
            std::string::npos);
  EXPECT_NE(FindLine(s.trace(), {"InterHandleAdClosed event received"}, before), std::string::npos);
}

TEST(WindowAds, ARewardedAdClosedBeforeItsEndGivesNoReward) {
  TempDir dir;
  app::WindowSession s(AdRun(dir));
  ASSERT_TRUE(StepUntil(s, 60 * 120, [&] {
    return FindLine(s.trace(), {R"("step":"activated")", R"("name":"GamePlay")"}) !=
           std::string::npos;
  }));
  // Five seconds of play under the autopilot before the person takes over.
  ASSERT_TRUE(s.StepFrames(60 * 5));
  TakeOver(s);
  // The offer of more time, as the HUD makes it (a script's `call` line would do the same).
  engine::Engine& e = s.engine();
  {
    engine::Engine::Scope scope(e);
    engine::GameObject* hud = e.FindByPath("HUD");
    ASSERT_NE(hud, nullptr);
    engine::Component* ui = hud->GetComponent("LevelsUIManager");
    ASSERT_NE(ui, nullptr);
    // The operation is looked up by name through the type information, so the test needs no header
    // for the component. The empty braces are its empty argument list.
    ui->type().FindOperation("ShowTimeRewardedScreen")->call(*ui, {});
  }
  // The person takes the offer with the panel's Watch button.
  ASSERT_TRUE(s.StepFrames(30));
  ASSERT_TRUE(s.Frame());
  const view::DrawnGraphic* watch = s.ui().Find("Screens/TimeRewardedVideoPanel/Watch");
  ASSERT_NE(watch, nullptr);
  MouseButton(true, watch->rect.x + watch->rect.w / 2, watch->rect.y + watch->rect.h / 2);
  ASSERT_TRUE(s.Frame());
  MouseButton(false, watch->rect.x + watch->rect.w / 2, watch->rect.y + watch->rect.h / 2);
  ASSERT_TRUE(s.Frame());
  const auto& showing = e.State<platform::AdAnswers>().showing();
  ASSERT_TRUE(StepUntil(s, 600, [&] { return !showing.empty(); }));
  EXPECT_EQ(showing.back().format, platform::AdFormatKind::Rewarded);
  // Marks the trace once the ad is up, so both searches at the end cover what was answered to this
  // ad.
  const std::size_t shown = s.trace().total();
  ASSERT_TRUE(s.StepFrames(60));  // one second of the five
  const int w = s.window().width(), h = s.window().height();
  const view::Box2 close = view::AdOverlay::CloseButton(w, h);
  MouseButton(true, close.x + close.w / 2, close.y + close.h / 2);
  ASSERT_TRUE(s.Frame());
  MouseButton(false, close.x + close.w / 2, close.y + close.h / 2);
  // Longer than the close itself should need, so that a reward arriving late would still be in the
  // trace for the last check.
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(s.Frame());
  EXPECT_TRUE(showing.empty());
  EXPECT_NE(FindLine(s.trace(), {R"("format":"rewarded","answer":"closed")"}, shown),
            std::string::npos);
  EXPECT_EQ(FindLine(s.trace(), {R"("format":"rewarded","answer":"rewarded")"}, shown),
            std::string::npos);
  // (The SDK counts a closed MAX rewarded ad as watched whatever the network says: its rule.)
}

// Probes points just inside and just outside the banner's left and top edges, so a wrong size or
// place shows up as a wrong colour.
TEST(WindowAds, ABannerDrawsAtItsPlaceAndSize) {
  TempDir dir;
  app::WindowOptions o = windowtest::Quick(dir);
  o.play.launch.startScene = "MainMenu";
  o.play.launch.autopilot = false;
  app::WindowSession s(o);
  ASSERT_TRUE(s.StepFrames(5));
  {
    // As the SDK's banner manager asks for one: bottom centre.
    engine::Engine::Scope scope(s.engine());
    platform::max::MaxSdk::CreateBanner("banner-unit", 7);
    platform::max::MaxSdk::ShowBanner("banner-unit");
  }
  s.Draw();
  int w = 0, h = 0;
  const std::vector<unsigned char> px = s.window().ReadPixels(w, h);
  // Pixels to one dp, for a screen taken as 411 dp high. At a height of 822 this is 2, and a 320 x
  // 50 banner covers 640 x 100 pixels.
  const float dp = static_cast<float>(h) / 411.0f;
  const Rgb banner{51, 51, 64};
  // Half the banner's width is 160 dp, so 150 dp left of the centre is inside it and 170 dp is
  // outside. In height, 48 dp from the bottom is inside the 50 and 56 dp is outside.
  EXPECT_TRUE(Near(PixelAt(px, w, w / 2 - static_cast<int>(150 * dp), h - 3), banner, 8));
  EXPECT_TRUE(Near(PixelAt(px, w, w / 2, h - static_cast<int>(48 * dp)), banner, 8));
  // Beyond its 320 x 50 the screen shows what is behind it.
  EXPECT_FALSE(Near(PixelAt(px, w, w / 2 - static_cast<int>(170 * dp), h - 3), banner, 8));
  EXPECT_FALSE(Near(PixelAt(px, w, w / 2, h - static_cast<int>(56 * dp)), banner, 8));
}

TEST(WindowDialogs, ThePersonAnswersTheConsentForm) {
  TempDir dir;
  app::WindowOptions o = windowtest::Quick(dir);
  // No start scene is set here, unlike in the tests that begin at the menu, so the launch runs
  // from its default beginning, where the consent form comes up.
  o.play.launch.autopilot = false;
  app::WindowSession s(o);
  const auto& open = s.engine().State<platform::DialogAnswers>().open();
  ASSERT_TRUE(StepUntil(s, 600, [&] { return !open.empty(); }));
  ASSERT_EQ(open.back().choices.size(), 2u);
  // The World would have answered after its delay; the form waits for the person.
  ASSERT_TRUE(s.StepFrames(60 * 5));
  ASSERT_EQ(open.size(), 1u);
  const std::size_t before = s.trace().total();
  const int w = s.window().width(), h = s.window().height();
  // The 2 is the number of choices checked above; the button's rectangle depends on how many there
  // are.
  const view::Box2 no = view::AdOverlay::ChoiceButton(w, h, 1, 2);
  MouseButton(true, no.x + no.w / 2, no.y + no.h / 2);
  ASSERT_TRUE(s.Frame());
  MouseButton(false, no.x + no.w / 2, no.y + no.h / 2);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.Frame());
  EXPECT_TRUE(open.empty());
  // The trace must show the refusal as the form's answer, with ads not allowed, and not merely
  // that the form has gone.
  EXPECT_NE(FindLine(s.trace(),
                     {R"("kind":"consent","answer":"ConsentForm","canRequestAds":false)"}, before),
            std::string::npos);
}

TEST(WindowDialogs, TheStoresReviewCardWaitsForThePerson) {
  TempDir dir;
  app::WindowOptions o = windowtest::Quick(dir);
  o.play.launch.startScene = "MainMenu";
  o.play.launch.autopilot = false;
  app::WindowSession s(o);
  ASSERT_TRUE(s.StepFrames(5));
  engine::Engine& e = s.engine();
  // Held in an optional so that it can be constructed inside the engine scope below and still live
  // until the end of the test.
  std::optional<platform::play::ReviewManager> manager;
  platform::play::PlayOperation<platform::play::PlayReviewInfo> request;
  {
    engine::Engine::Scope scope(e);
    manager.emplace();
    request = manager->RequestReviewFlow();
  }
  // The request completes while frames run, so its result is read only once it is done.
  ASSERT_TRUE(StepUntil(s, 600, [&] { return request->IsDone; }));
  platform::play::PlayOperation<bool> flow;
  {
    engine::Engine::Scope scope(e);
    flow = manager->LaunchReviewFlow(request->Result);
  }
  const auto& open = e.State<platform::DialogAnswers>().open();
  // The card is open as soon as the launch call returns; no frame has run in between.
  ASSERT_EQ(open.size(), 1u);
  ASSERT_TRUE(s.StepFrames(60 * 10));  // the World's card would have closed after 3 s
  EXPECT_FALSE(flow->IsDone);
  const int w = s.window().width(), h = s.window().height();
  const view::Box2 later = view::AdOverlay::ChoiceButton(w, h, 1, 2);
  MouseButton(true, later.x + later.w / 2, later.y + later.h / 2);
  ASSERT_TRUE(s.Frame());
  MouseButton(false, later.x + later.w / 2, later.y + later.h / 2);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.Frame());
  EXPECT_TRUE(open.empty());
  // Putting the review off still completes the flow as a success: the game is not told whether a
  // review was written.
  EXPECT_TRUE(flow->IsSuccessful());
}

// The update screen must stay until it is answered, keep focus from the game meanwhile, and give
// it back together with a cancelled result.
TEST(WindowDialogs, ThePersonDeclinesTheStoresUpdateScreen) {
  TempDir dir;
  app::WindowOptions o = windowtest::Quick(dir);
  o.play.launch.startScene = "MainMenu";
  o.play.launch.autopilot = false;
  app::WindowSession s(o);
  ASSERT_TRUE(s.StepFrames(5));
  engine::Engine& e = s.engine();
  std::optional<platform::play::AppUpdateManager> manager;
  platform::play::PlayOperation<bool> start;
  {
    engine::Engine::Scope scope(e);
    manager.emplace();
    platform::play::AppUpdateInfo info;
    // The update info is filled in by hand, so the test does not have to ask the store for one
    // first.
    info.updateAvailable = true;
    start = manager->StartUpdate(info, platform::play::AppUpdateOptions{});
  }
  const auto& open = e.State<platform::DialogAnswers>().open();
  ASSERT_EQ(open.size(), 1u);
  ASSERT_TRUE(s.StepFrames(60 * 10));
  EXPECT_FALSE(start->IsDone);
  EXPECT_FALSE(e.focused());  // the store's screen is in front
  const int w = s.window().width(), h = s.window().height();
  const view::Box2 no = view::AdOverlay::ChoiceButton(w, h, 1, 2);
  MouseButton(true, no.x + no.w / 2, no.y + no.h / 2);
  ASSERT_TRUE(s.Frame());
  MouseButton(false, no.x + no.w / 2, no.y + no.h / 2);
  // The release pushed just before is handled within these steps. Waiting for the operation itself
  // allows for an answer that takes several frames to arrive.
  ASSERT_TRUE(StepUntil(s, 600, [&] { return start->IsDone; }));
  EXPECT_TRUE(open.empty());
  EXPECT_TRUE(e.focused());
  EXPECT_EQ(start->Error, std::optional<std::string>("ErrorUserCanceled"));
}

TEST(WindowSession, ClosingTheWindowEndsTheLaunchAsAQuitWithTheStoreKept) {
  TempDir dir;
  app::WindowOptions o = windowtest::Quick(dir);
  // On the heap so that the session can be destroyed in mid-test, before the store is opened a
  // second time.
  auto s = std::make_unique<app::WindowSession>(o);
  ASSERT_TRUE(s->StepFrames(60 * 12));  // the main menu: the store has the settings
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  windowtest::Push(quit);
  EXPECT_FALSE(s->Frame());
  EXPECT_TRUE(s->over());
  // Copied out, since the session it comes from is gone by the time it is checked.
  const app::PlaySummary summary = s->summary();
  s.reset();  // lets go of the store
  ASSERT_EQ(summary.launches.size(), 1u);
  EXPECT_EQ(summary.launches[0].reason, app::LaunchResult::Reason::Quit);
  EXPECT_EQ(summary.lostWrites, 0u);
  const auto store = engine::PreferencesStore::Open(*o.play.prefs);
  // Read from a newly opened store, so the key must have reached the file and not just the
  // session's memory.
  EXPECT_TRUE(store->HasKey("SoundVolume"));
}

TEST(WindowTrace, WithAScriptAndNoPersonTheWindowWritesPlaysTrace) {
  TempDir dir;
  windowtest::WriteFile(dir / "script.txt", "at 3 connectivity off\nframe 400 connectivity on\n");
  app::PlayOptions p;
  p.script = dir / "script.txt";
  // This run has its own store and trace. Sharing the store would start the window run from the
  // progress saved here, and the two traces would differ.
  p.prefs = dir / "play.db";
  p.trace = dir / "play.jsonl";
  p.launch.until.push_back(app::StopCondition::Parse("time:16"));
  app::Play(p, nullptr);

  app::WindowOptions o = windowtest::Quick(dir);
  o.play.script = p.script;
  o.play.launch.until = p.launch.until;
  // Frame 600 is ten seconds in, before the stop at 16, so the screenshot is taken while the game
  // runs; it must leave no mark in the trace either.
  o.screenshots[600] = dir / "shot.png";
  app::WindowSession s(o);
  s.Run();
  const std::string play = windowtest::ReadFile(*p.trace);
  const std::string window = windowtest::ReadFile(*o.play.trace);
  // Without this, two empty traces would pass the comparison below.
  ASSERT_GT(play.size(), 1000u);
  EXPECT_EQ(window, play);
  EXPECT_NE(play.find(R"("object":"Canvas/Play")"), std::string::npos);  // the autopilot's
  EXPECT_NE(play.find(R"("kind":"connectivity")"), std::string::npos);   // the script's
  // A PNG file begins with one non-text byte followed by the letters PNG, so the three bytes from
  // offset 1 are compared.
  EXPECT_EQ(windowtest::ReadFile(dir / "shot.png").substr(1, 3), "PNG");
}

// One refused command line: what to pass, which files to plant, and the pieces of text that must
// all appear in the error output.
struct BadInput {
  const char* name;
  std::vector<std::string> args;  // after `window`
  const char* keymap;             // written to keymap.json when not null
  const char* looks;              // the content's looks.json replaced when not null
  std::vector<std::string> expected;
};

TEST(WindowCommand, RefusesBadInputBeforeAnyWindowOpensAndWithoutADisplay) {
  const std::vector<BadInput> cases = {
      {"unknown key",
       {},
       R"({"keys": {"Wubble": "fire"}})",
       nullptr,
       {"keymap.json", "keys.Wubble", "unknown key name"}},
      {"unknown action",
       {},
       R"({"keys": {"W": "jump"}})",
       nullptr,
       {"keymap.json", "keys.W", "unknown action \"jump\"", "moveUp"}},
      {"duplicate binding",
       {},
       R"({"keys": {"W": "moveUp", "w": "fire"}})",
       nullptr,
       {"keymap.json", "keys.w", "already bound as \"W\""}},
      {"size zero", {"--size", "0x540"}, nullptr, nullptr, {"--size width", "from 1 to 16384"}},
      {"size too big", {"--size", "1200x20000"}, nullptr, nullptr, {"--size height", "16384"}},
      {"level beyond the story", {"--level", "11"}, nullptr, nullptr, {"--level", "from 1 to 10"}},
      {"level zero", {"--level", "0"}, nullptr, nullptr, {"--level", "from 1 to 10"}},
      {"unknown primitive",
       {},
       nullptr,
       R"({"objects": [{"name": "Gorilla", "primitive": "cone", "colour": "#ffffff"}]})",
       {"looks.json", "objects[0].primitive", "expected one of box, sphere", "\"cone\""}},
      {"bad colour",
       {},
       nullptr,
       R"({"objects": [{"name": "Gorilla", "colour": "brown"}]})",
       {"looks.json", "objects[0].colour", "#RRGGBB", "\"brown\""}},
  };
  // Without a display: each is refused for what it is, before the display is asked for.
  const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
  ::unsetenv("DISPLAY");
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    // Every round gets the same path, since the test's name does not change; the directory is
    // removed at the end of each round, so no planted file reaches the next case.
    TempDir dir;
    std::vector<std::string> args = {"window", "--prefs", (dir / "prefs.db").string(), "--quiet"};
    if (c.keymap != nullptr) {
      windowtest::WriteFile(dir / "keymap.json", c.keymap);
      args.insert(args.end(), {"--keymap", (dir / "keymap.json").string()});
    }
    if (c.looks != nullptr) {
      std::filesystem::copy(ONSLAUGHT_CONTENT_DIR, dir / "content",
                            std::filesystem::copy_options::recursive);
      windowtest::WriteFile(dir / "content" / "looks.json", c.looks);
      args.insert(args.end(), {"--content", (dir / "content").string()});
    }
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::ostringstream out, err;
    // Runs the command in this process with its output captured, so the refusal comes back as an
    // exit code and text.
    EXPECT_EQ(app::RunCommandLine(args, out, err), app::kExitBadInput);
    for (const std::string& part : c.expected)
      EXPECT_NE(err.str().find(part), std::string::npos) << err.str();
    // The store's file must not exist: the refusal comes before the store is created.
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db"));
  }
  {
    // Here the arguments are good, so the missing display is the one thing left to refuse.
    SCOPED_TRACE("no display");
    TempDir dir;
    std::ostringstream out, err;
    EXPECT_EQ(app::RunCommandLine({"window", "--prefs", (dir / "prefs.db").string()}, out, err),
              app::kExitBadInput);
    EXPECT_NE(err.str().find("no display"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("xvfb-run"), std::string::npos);
    const std::string text = err.str();
    // One newline means the whole message is a single line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db"));
  }
  // Later tests in this process need the display again. The checks above are EXPECTs, which do not
  // return on failure, so a failing case still gets here.
  if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace

namespace {

// --level goes through the menus as in play: a level the store has not unlocked is refused with
// the store's count, and --unlock-all unlocks it first.
TEST(WindowCommand, AChosenLevelMustBeUnlockedInTheStore) {
  TempDir dir;
  const std::string prefs = (dir / "prefs.db").string();
  std::ostringstream out, err;
  // The store is new, so just the first level is open and level 3 is refused.
  EXPECT_EQ(app::RunCommandLine({"window", "--prefs", prefs, "--level", "3", "--quiet"}, out, err),
            app::kExitBadInput);
  EXPECT_NE(err.str().find("level 3 is locked; 1 level is unlocked"), std::string::npos)
      << err.str();
  std::ostringstream out2, err2;
  // The same store is used again, now with everything unlocked. The high speed and the stop at
  // time 1 keep this run short.
  EXPECT_EQ(app::RunCommandLine({"window", "--prefs", prefs, "--level", "3", "--unlock-all",
                                 "--speed", "50", "--until", "time:1", "--quiet"},
                                out2, err2),
            app::kExitOk)
      << err2.str();
  const auto store = engine::PreferencesStore::Open(dir / "prefs.db");
  // Ten is also the upper bound that --level reports. The default of 0 makes a missing key fail
  // the check.
  EXPECT_EQ(store->GetInt("LevelsUnlocked", 0), 10);
}

}  // namespace
