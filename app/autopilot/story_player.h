#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "app/autopilot/level_player.h"
#include "app/autopilot/menu_reader.h"
#include "app/autopilot/open_world_player.h"
#include "app/autopilot/scene_reading.h"
#include "app/autopilot/shown_screens.h"
#include "app/story/level_end.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/kept.h"
#include "engine/math/random.h"
#include "platform/world/world_player.h"

namespace engine {
class Engine;
}

namespace app {

// Plays story mode as a player would, with the world's player habits. It reads the screen it is
// on from the scene (which menu, which gameplay screens are shown, which level buttons carry no
// badge, which task object is active) and presses the buttons bound to the operations a player
// would pick: Play, story mode, the highest unlocked level, the objective's confirm, the next
// level at a level's end (the main menu after the last). Once the open-world mode is open (after
// the story, or in the store from the start) it roams the open world once for the world's
// `openWorldMinutes` (OpenWorldPlayer) and leaves by the pause screen, which ends its play. It
// takes or declines the two offers, pauses a level now and then and answers the rate-us screen as
// the habits say. Inside a level it plays the tasks with the player's own input (LevelPlayer).
class StoryPlayer {
 public:
  StoryPlayer(platform::WorldPlayer habits, uint64_t seed);

  void OnSceneActivated(double now);
  // A story level ended (read from the game in the frame it ended): its line in levels().
  void OnLevelEnded(const LevelEnd& end);
  // Plays only level `level` (1-based): picks it on the level-selection screen, plays it and
  // is finished once its result screen has settled (a reaction time, no ad on screen), as a
  // player who chose it would. A level whose button shows a badge
  // (locked) is refused: the player stops and gaveUp() says why.
  void AimAt(int level) { target_ = level; }
  // At most one move per frame.
  void Step(engine::Engine& engine);

  // Since when it has had nothing to do (infinity while it is playing).
  double idleSince() const { return idleSince_; }
  bool finished() const { return finished_; }
  // The level it gave up on and where it got stuck ("level 2 at PATH: opening the lock PATH"),
  // empty while it has not given up.
  const std::string& gaveUp() const { return gaveUp_; }
  // One line per level ended: "level 3 completed, 20 s left at completion (the best-time
  // value), 3 stars earned, 0 offers taken".
  const std::vector<std::string>& levels() const { return levels_; }
  // Where the level player was busy last: "level 2 at PATH: what it was doing" (empty before).
  std::string LastTask() const;
  // One line per visit to the open world (OpenWorldPlayer::visits).
  const std::vector<std::string>& openWorld() const { return world_.visits(); }

 private:
  enum class Screen {
    Unknown,
    Splash,
    MainMenu,
    ModeSelection,
    LevelSelection,
    Objective,
    Playing,
    Paused,
    TimeOffer,
    HealthOffer,
    RateUs,
    LevelComplete,
    LastLevelComplete,
    Failed,
  };

  Screen Read(engine::Engine& engine, const GameSlots& slots);
  // Outside gameplay: which menu's controller the active objects carry.
  Screen ReadMenu(engine::Engine& engine);
  bool Act(engine::Engine& engine, const GameSlots& slots, Screen screen, double now);
  bool Play(engine::Engine& engine, const GameSlots& slots);
  bool PickLevel(engine::Engine& engine);
  // The open-world side of the moves (story_player_open_world.cpp): the mode's button on the
  // mode-selection screen when the mode is open and not visited yet, a frame of roaming, and the
  // way out (pause, then the main menu) once the visit has lasted its time.
  bool ChooseOpenWorld(engine::Engine& engine);
  bool Roam(engine::Engine& engine, const GameSlots& slots);
  bool LeaveOpenWorld(engine::Engine& engine);
  // Presses the active button bound to `component`.`op`; false when there is none.
  bool Press(engine::Engine& engine, std::string_view component, std::string_view op);
  bool Chance(double p);
  // Leaves the level for the main menu, giving it up for `why`.
  bool GiveUp(engine::Engine& engine, const std::string& why);

  platform::WorldPlayer habits_;
  engine::Random random_;
  Screen screen_ = Screen::Unknown;
  double screenSince_ = 0.0;  // unscaled
  int movesOnScreen_ = 0;
  bool decided_ = false;  // the habit roll for the current screen
  bool choice_ = false;
  bool pauseDue_ = false;  // this level gets one pause
  bool levelPicked_ = false;
  engine::Handle<engine::GameObject> task_;
  double taskSince_ = 0.0;  // game time since scene load
  LevelPlayer level_;
  int failuresInARow_ = 0;
  bool finished_ = false;
  std::string gaveUp_;
  std::vector<std::string> levels_;
  int offersTaken_ = 0;    // in the level being played
  bool givingUp_ = false;  // declined an offer past the player's limit: leaves at the result
  int target_ = 0;         // the only level to play (1-based); 0: the story as it comes
  bool targetEnded_ = false;
  // Where the level player was busy last, in pieces (LastTask() puts them together).
  bool busyYet_ = false;
  int lastLevel_ = 0;
  // The path of the task last stepped, kept for that task while the tree and its names stand.
  engine::KeptFor<engine::HandleId, std::string,
                  engine::Changes::Structure | engine::Changes::Naming>
      lastTaskPath_;
  // The active task of the active level under the levels controller.
  ActiveGrandchildLookup activeTask_;
  std::string lastDoing_;      // kept when the level player is reset after it played
  bool levelStepped_ = false;  // since its last reset; then its doing() is the latest
  double idleSince_ = std::numeric_limits<double>::infinity();
  MenuReader menus_;
  ShownScreens screens_;
  OpenWorldPlayer world_;
  bool roaming_ = false;    // the scene shown is one to roam (no level flow)
  bool leaving_ = false;    // paused to leave the open world
  bool visited_ = false;    // the open world was visited in this launch
  bool storyDone_ = false;  // the last level was completed in this launch
};

}  // namespace app
