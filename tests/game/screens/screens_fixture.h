#pragma once

#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/text.h"
#include "game/scene/scene_controller.h"
#include "game/ui/levels_ui_manager.h"
#include "game_fixture.h"

namespace gametest {

// The screens fixture: boot 0, menu 1, modes 2, levels 3, objective 4, gameplay 5 (three levels
// of one task each, limits 180, 200 and 180 s).
class ScreensFixture : public GameFixture {
 protected:
  static constexpr int kMenu = 1;
  static constexpr int kModes = 2;
  static constexpr int kLevels = 3;
  static constexpr int kObjective = 4;
  static constexpr int kGameplay = 5;

  void SetUp() override {
    GameFixture::SetUp();
    Start(FixtureDir("screens"));
  }

  // Loads a scene with the navigator's level set; its start steps run in the next frame.
  void Open(int scene, int level = 1) {
    game::SceneController::instance()->currentLevel = level;
    engine().scenes().LoadSceneNow(scene);
    engine().RunFrame();
  }
  // Runs frames until `seconds` of game time have passed since the scene was loaded.
  void RunSceneTime(double seconds) {
    while (engine().time().timeSinceLevelLoad + engine::kTimeEpsilon < seconds) {
      engine().RunFrame();
    }
  }

  // Runs frames until the scene at `index` is active and the navigator is idle (at most 10 s).
  void RunUntilScene(int index) {
    for (int i = 0; i < 600; ++i) {
      const auto& navigator = game::SceneController::instance();
      if (activeIndex() == index && navigator && !navigator->isLoadingScene) break;
      engine().RunFrame();
    }
    engine().RunFrame();  // the new scene's start steps
  }
  // Loads of the scene at `index` asked for since the fixture started.
  int LoadsOf(int index) {
    int n = 0;
    for (const auto& r : records()) {
      n += (r["kind"] == "scene" && r["step"] == "load requested" && r["index"] == index) ? 1 : 0;
    }
    return n;
  }

  engine::PreferencesStore& prefs() { return engine().prefs(); }
  game::LevelsUIManager& ui() { return *game::LevelsUIManager::instance(); }
  bool shown(std::string_view path) { return Object(path).activeInHierarchy(); }
  const std::string& text(std::string_view path) {
    return Object(path).GetComponent<engine::Text>()->text;
  }
  float timeScale() { return engine().time().timeScale; }
  int oneShots(std::string_view clip) {
    return engine().State<engine::AudioSystem>().Counts(clip).oneShots;
  }
  // The trace records of one kind whose `key` reads `value`.
  int Records(std::string_view kind, std::string_view key, const engine::Trace::Fields& value) {
    int n = 0;
    for (const auto& r : records()) {
      n += (r["kind"] == kind && r.contains(key) && r[std::string(key)] == value) ? 1 : 0;
    }
    return n;
  }
  // Which of the dialog screens are shown, by name.
  std::vector<std::string> ShownScreens() {
    std::vector<std::string> out;
    for (const auto& s : ui().Screens) {
      if (s.ScreenObject && s.ScreenObject->activeSelf()) {
        out.emplace_back(
            engine::EnumNames<game::ScreenName>::names[static_cast<std::size_t>(s._ScreenName)]);
      }
    }
    return out;
  }
};

}  // namespace gametest
