#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "app/autopilot/autopilot_driver.h"
#include "app/launch/launch_observer.h"
#include "app/launch/launch_options.h"
#include "app/launch/launch_result.h"
#include "app/script/script.h"
#include "app/script/script_driver.h"
#include "app/story/level_end.h"
#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/prefs/preferences_store.h"
#include "platform/world/world.h"
#include "platform/world/world_driver.h"

namespace app {

// One launch of the game: an engine on shared content, driven by a World, an input script and
// the autopilot, writing its trace. Construction checks everything (start scene, the content's
// autopilot plan, the options) and throws on bad input; the preferences store is only opened by
// Start(), so bad input never writes to it.
//
// Frame: the platform step advances the world; the input step starts the input frame, plays the
// script, then the autopilot, then lets the UI carry out the clicks.
class App {
 public:
  // `prefsFile`: the store to open (created when missing); none keeps the store in memory.
  // `trace`: where the trace goes (null: no trace); launches of a run may share one stream.
  App(std::shared_ptr<const engine::Content> content, platform::World world, LaunchOptions options,
      std::optional<std::filesystem::path> prefsFile, std::shared_ptr<std::ostream> trace = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Before Start(). The script's lines for this launch are copied.
  void SetScript(const Script& script);
  // Before Start(): the store this launch uses (one a run keeps open from launch to launch, see
  // engine::PreferencesStore::Share), instead of opening `prefsFile`.
  void UseStore(std::unique_ptr<engine::PreferencesStore> store) { store_ = std::move(store); }
  void SetObserver(std::shared_ptr<LaunchObserver> observer) { observer_ = std::move(observer); }
  // Before Start(): a person at the screen (the window). The step runs in every input step
  // after the script's lines and before the autopilot; it returns true once the person has
  // given input, which hands control over from the autopilot for the rest of the launch (and
  // the launch no longer stops as idle).
  void SetPersonStep(std::function<bool()> step) { person_ = std::move(step); }
  bool personInControl() const { return personInControl_; }

  // Opens the store, writes the launch record, applies the world, loads the start scene and sets
  // the level. Runs once; Step() and Run() call it when needed.
  void Start();
  // Runs one frame; returns the result once the launch should stop.
  std::optional<LaunchResult> Step();
  // Runs frames until a stop condition holds.
  LaunchResult Run();

  engine::Engine& engine() { return *engine_; }
  const LaunchOptions& options() const { return options_; }
  const platform::WorldDriver& world() const { return world_; }
  int startScene() const { return startScene_; }

  // The build index named by a --scene value (an index or a scene name); throws InputError.
  static int ResolveScene(const engine::Content& content, const std::string& nameOrIndex);

 private:
  std::optional<LaunchResult> CheckStop();
  LaunchResult Finish(LaunchResult::Reason reason, std::string description, bool goal);
  void InputStep();
  void ApplyLevel();

  LaunchOptions options_;
  std::optional<std::filesystem::path> prefsFile_;
  std::unique_ptr<engine::PreferencesStore> store_;
  int startScene_ = 0;
  platform::WorldDriver world_;
  std::optional<ScriptDriver> script_;
  std::optional<AutopilotDriver> autopilot_;
  std::shared_ptr<LaunchObserver> observer_;
  std::function<bool()> person_;
  bool personInControl_ = false;
  std::shared_ptr<std::ostream> trace_;
  std::unique_ptr<engine::Engine> engine_;
  bool started_ = false;
  std::chrono::steady_clock::time_point wallStart_;  // when Start() ran, for the wall limit
  std::optional<LaunchResult> result_;
  std::string sceneReached_;  // an --until scene activated in the latest frame
  LevelEndWatch levelEnds_;
  std::optional<LevelEnd> chosenEnd_;  // the chosen level's result, once it came
  void AfterFrame();
};

}  // namespace app
