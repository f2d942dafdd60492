/*
 * Checks that the shipped menus and the gameplay HUD are completely wired: screens and controls
 * are assigned, buttons have click bindings, and the open-world choice leads to its scene. The
 * fixture launches at the splash, which brings up the scene controller; a test then sets the level
 * or the saved progress it needs and opens a scene through Open. That order matters, because a
 * scene reads those values as it starts.
 */
#include <set>
#include <string>

#include "engine/input/input_system.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/button.h"
#include "game/scene/scene_controller.h"
#include "game/sound/sound_manager.h"
#include "game/ui/levels_ui_manager.h"
#include "game_fixture.h"

#ifndef ONSLAUGHT_CONTENT_DIR
#define ONSLAUGHT_CONTENT_DIR ONSLAUGHT_FIXTURES_DIR "/../../content"
#endif

namespace gametest {
namespace {

class ShippedScreensTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Start(ONSLAUGHT_CONTENT_DIR);
  }
  // Runs one frame after loading, so callers see the scene once its objects have started.
  void Open(const char* scene) {
    engine().scenes().LoadSceneNow(engine().content().BuildIndexOf(scene));
    engine().RunFrame();
  }
};

TEST_F(ShippedScreensTest, GameplayHasEveryDialogScreenAndTheWholeHud) {
  game::SceneController::instance()->currentLevel = 1;
  Open("GamePlay");
  const game::LevelsUIManager& ui = *game::LevelsUIManager::instance();
  std::set<game::ScreenName> names;
  for (const auto& s : ui.Screens) {
    EXPECT_TRUE(s.ScreenObject);
    // The set drops duplicates, so nine names mean nine different screens and not merely nine
    // entries.
    names.insert(s._ScreenName);
  }
  EXPECT_EQ(names.size(), 9u);  // every screen but `none`
  EXPECT_FALSE(names.contains(game::ScreenName::none));
  EXPECT_EQ(ui.bulletsUI.size(), 5u);
  EXPECT_TRUE(ui.healthBarFill && ui.healthBarSprite && ui.healthBarDangerSprite);
  // The list holds addresses of the handles; `*control` below therefore tests whether the handle
  // refers to an object, not whether the pointer is null.
  for (const auto* control : {&ui.HorseUI, &ui.BatonUI, &ui.GunUI, &ui.KeyUI, &ui.KeyButton,
                              &ui.enemyCountObject, &ui.bulletCountObject, &ui.changeTaskBtn}) {
    EXPECT_TRUE(*control);
  }
  const game::SoundManager& sound = *game::SoundManager::instance();
  EXPECT_EQ(sound.MusicAudioSource->clip->name, "city_music");
  EXPECT_TRUE(sound.TankEngineAudioSource && sound.CowboyWalkAudioSource);
}

TEST_F(ShippedScreensTest, EveryMenuAndScreenButtonIsBound) {
  for (const char* scene : {"MainMenu", "ModeSelection", "LevelSelection", "Loading", "GamePlay"}) {
    SCOPED_TRACE(scene);
    Open(scene);
    int buttons = 0;
    for (engine::Button* b : engine().FindObjectsOfType<engine::Button>(true)) {
      if (b->gameObject().name() == "SkipTask") continue;  // the task-skip button stays hidden
      // The rate-us dialog's layouts bind their buttons from code when they are shown.
      if (b->gameObject().Path().starts_with("Kavaro/RateUsDialog/")) continue;
      // Counted after the exclusions, so a scene with no buttons besides the skipped ones fails
      // instead of passing with nothing checked.
      ++buttons;
      EXPECT_FALSE(b->onClick.bindings().empty()) << b->gameObject().Path();
    }
    EXPECT_GT(buttons, 0);
  }
}

TEST_F(ShippedScreensTest, OpenWorldChoiceReachesTheOpenWorldSceneOnceUnlocked) {
  // Stored before the scene opens, since the lock's visibility follows from the saved progress.
  engine().prefs().SetInt("LevelsUnlocked", 10);
  Open("ModeSelection");
  EXPECT_FALSE(Object("Canvas/OpenWorld/Lock").activeSelf());
  engine().State<engine::InputSystem>().QueueClick(
      engine::Handle<engine::GameObject>(Object("Canvas/OpenWorld")));
  // The click is only queued, and the scene change takes further frames. The loop stops as soon as
  // the open world is active and gives up after ten frames.
  for (int i = 0; i < 10 && activeIndex() != engine().content().BuildIndexOf("OpenWorld"); ++i) {
    engine().RunFrame();
  }
  EXPECT_EQ(engine().scenes().GetActiveScene().name(), "OpenWorld");
  EXPECT_EQ(engine().prefs().GetInt("hasOpenWorldMode"), 1);
}

}  // namespace
}  // namespace gametest
