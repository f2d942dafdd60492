/*
 * Runs one launch of the game, from checked options to a filled-in result. The constructor
 * validates the options against the content, builds the engine and attaches the listeners and the
 * platform and input steps; Start() then hands over the preferences and loads the first scene.
 * From there each round runs one engine frame, polls for a level end in AfterFrame() and lets
 * CheckStop() decide whether the launch is over. The callbacks pass what happened inside a frame
 * through members such as sceneReached_ and personInControl_, which CheckStop() reads between
 * frames. Finish() stores the result, and later calls of Step() return that stored copy.
 */
#include "app/launch/app.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/launch/game_hooks.h"
#include "app/launch/input_error.h"
#include "app/launch/prefs_trace.h"
#include "engine/core/scene_manager.h"
#include "engine/launch/launch_from.h"
#include "engine/prefs/preferences_store.h"
#include "engine/text/shown_text.h"
#include "game/checks/content_checks.h"
#include "game/level_selection/level_selection.h"
#include "game/timer/timer.h"
#include "game/ui/level_stats.h"
#include "platform/admob/admob_stand_in.h"
#include "platform/android/notification_stand_in.h"
#include "platform/appsflyer/appsflyer_stand_in.h"
#include "platform/bytebrew/bytebrew_stand_in.h"
#include "platform/core/services.h"
#include "platform/firebase/firebase_stand_in.h"
#include "platform/max/max_stand_in.h"

namespace app {

namespace {

// Slack in seconds when engine time is compared with a mark, so rounding cannot cost an extra
// frame: with a mark of 10, a time of 9.9999995 already counts as reached.
constexpr double kTolerance = 1e-6;

// Lists the scenes for error messages as index and name, such as "0 Menu, 1 GamePlay", so the user
// sees both forms that --scene accepts.
std::string SceneList(const engine::Content& content) {
  std::string list;
  for (std::size_t i = 0; i < content.sceneCount(); ++i) {
    list += (i ? ", " : "") + std::to_string(i) + " " + content.scene(i).name;
  }
  return list.empty() ? "none" : list;
}

// Uses the stream's default format, which drops trailing zeros: 2.5 gives "2.5", where
// std::to_string would give "2.500000".
std::string Seconds(double s) {
  std::ostringstream ss;
  ss << s;
  return ss.str();
}

}  // namespace

// An empty value means the first scene. A value made only of digits is taken as an index and never
// looked up as a name, so a scene named "12" can be chosen only by its build index.
int App::ResolveScene(const engine::Content& content, const std::string& nameOrIndex) {
  if (content.sceneCount() == 0) {
    throw InputError(content.origin() + "/build.json: the build list has no scenes");
  }
  if (nameOrIndex.empty()) return 0;
  if (std::all_of(nameOrIndex.begin(), nameOrIndex.end(),
                  [](char c) { return c >= '0' && c <= '9'; })) {
    // std::stoul throws when the number is out of range. Nine digits fit even a 32-bit unsigned
    // long; anything longer is mapped to sceneCount(), which the next check rejects with the
    // normal message.
    const std::size_t index =
        nameOrIndex.size() > 9 ? content.sceneCount() : std::stoul(nameOrIndex);
    if (index >= content.sceneCount()) {
      throw InputError("--scene: no scene with build index " + engine::ShownText(nameOrIndex) +
                       " (scenes: " + SceneList(content) + ")");
    }
    return static_cast<int>(index);
  }
  const int index = content.BuildIndexOf(nameOrIndex);
  if (index < 0) {
    throw InputError("--scene: no scene named " + engine::ShownText(nameOrIndex) +
                     " (scenes: " + SceneList(content) + ")");
  }
  return index;
}

// All checks run before the engine is built. The body must read options_, not `options`, since the
// parameter has been moved from.
App::App(std::shared_ptr<const engine::Content> content, platform::World world,
         LaunchOptions options, std::optional<std::filesystem::path> prefsFile,
         std::shared_ptr<std::ostream> trace)
    : options_(std::move(options)),
      prefsFile_(std::move(prefsFile)),
      world_(std::move(world)),
      trace_(std::move(trace)) {
  if (!content) throw std::invalid_argument("an App needs content");
  // Written as a negated range so that NaN is refused too: both comparisons are false for NaN, and
  // the negation turns that into an error.
  if (!(options_.frameTime >= engine::EngineConfig::kMinFrameTime &&
        options_.frameTime <= engine::EngineConfig::kMaxFrameTime)) {
    throw InputError("--frame-time: expected seconds per frame from " +
                     Seconds(engine::EngineConfig::kMinFrameTime) + " to " +
                     Seconds(engine::EngineConfig::kMaxFrameTime) + ", got " +
                     Seconds(options_.frameTime));
  }
  // The first half catches zero, negatives and NaN; infinity passes it and needs the isfinite
  // test.
  if (!(options_.timeLimit > 0.0) || !std::isfinite(options_.timeLimit)) {
    throw InputError("--limit: expected a number of seconds above 0, got " +
                     Seconds(options_.timeLimit));
  }
  if (!(options_.wallLimit > 0.0) || !std::isfinite(options_.wallLimit)) {
    throw InputError("--wall-limit: expected a number of seconds above 0, got " +
                     Seconds(options_.wallLimit));
  }
  startScene_ = ResolveScene(*content, options_.startScene);
  game::CheckGameContent(*content);
  // A misspelled scene name could never be activated, so the launch would run on to some other
  // stop; it is refused here instead.
  for (const StopCondition& c : options_.until) {
    if (c.kind == StopCondition::Kind::Scene && content->BuildIndexOf(c.scene) < 0) {
      throw InputError("--until " + engine::ShownText(c.ToString()) + ": no scene named " +
                       engine::ShownText(c.scene) + " (scenes: " + SceneList(*content) + ")");
    }
  }
  // The plan is checked even when the autopilot is off: it is part of the content.
  AutopilotPlan plan = AutopilotPlan::FromContent(*content);
  if (options_.autopilot) autopilot_.emplace(std::move(plan), world_.world().player, options_.seed);
  if (options_.chosenLevel) {
    if (*options_.chosenLevel < 1 || *options_.chosenLevel > game::LevelSelection::kAllLevels) {
      throw InputError("--level: expected a story level from 1 to " +
                       std::to_string(game::LevelSelection::kAllLevels) + ", got " +
                       std::to_string(*options_.chosenLevel));
    }
    if (!autopilot_) {
      throw InputError(
          "--level: the story player picks the level, so --no-autopilot cannot be "
          "given with it (give --scene GamePlay to start in the level instead)");
    }
    autopilot_->story().AimAt(*options_.chosenLevel);
  }

  engine::EngineConfig config;
  config.frameTime = options_.frameTime;
  config.clock = world_.world().Clock();
  config.seed = options_.seed;
  // `content` is moved away here, so every use of *content has to come before this line.
  engine_ = std::make_unique<engine::Engine>(engine::LaunchFrom(std::move(content)), config);
  // The trace gets a bare pointer. trace_ keeps the stream alive and is declared before engine_,
  // so it is destroyed after the engine.
  engine_->trace().SetOutput(trace_.get());
  // observer_ is looked up at each call, not captured, so an observer set after construction still
  // gets the log lines.
  engine_->log().AddListener([this](engine::LogLevel level, const std::string& text) {
    if (observer_) observer_->OnLog(engine_->time().unscaledTime, level, text);
  });
  // The autopilot hears only of Single loads, while the --until conditions and the observer take a
  // load of any mode. If two awaited scenes activate before the next CheckStop(), the first one is
  // kept.
  engine_->scenes().AddSceneLoadedListener(
      [this](engine::Scene& scene, engine::LoadSceneMode mode) {
        const double now = engine_->time().unscaledTime;
        if (mode == engine::LoadSceneMode::Single && autopilot_) {
          autopilot_->OnSceneActivated(scene.name(), now);
        }
        for (const StopCondition& c : options_.until) {
          if (c.kind == StopCondition::Kind::Scene && c.scene == scene.name() &&
              sceneReached_.empty()) {
            sceneReached_ = scene.name();
          }
        }
        if (observer_) observer_->OnSceneActivated(now, scene.buildIndex(), scene.name());
      });
  engine_->SetPlatformStep([this] { world_.Step(*engine_); });
  engine_->SetInputStep([this] { InputStep(); });
}

App::~App() = default;

// The launch index picks which of the script's lines apply here. A second call replaces the
// earlier script.
void App::SetScript(const Script& script) {
  script_.emplace(script, options_.index);
}

void App::Start() {
  // Step() calls Start() every time, so all calls but the first return here.
  if (started_) return;
  started_ = true;
  wallStart_ = std::chrono::steady_clock::now();
  engine::Engine::Scope scope(*engine_);
  // A store given through UseStore() wins; prefsFile_ is opened only when there is none. With
  // neither, the engine keeps the preferences it already has.
  if (!store_ && prefsFile_) store_ = engine::PreferencesStore::Open(*prefsFile_);
  if (store_) {
    // A write the disk refuses is lost for the file, not for the game: it carries on with the
    // value for the rest of the launch, and the run reports the write as lost.
    store_->KeepFailedWrites(true);
    engine_->SetPrefs(std::move(store_));
  }
  // Attached before the first records are written, so the observer can receive the launch record
  // as well.
  if (observer_ && observer_->WantsRecords()) {
    engine_->trace().SetListener([this](const engine::Trace::Fields& r) { observer_->OnRecord(r); },
                                 observer_->RecordKinds());
  }
  TracePrefs(*engine_);
  if (engine_->trace().enabled()) {
    engine_->trace().Record("launch", {{"index", options_.index}, {"seed", options_.seed}});
  }
  if (observer_) observer_->OnLaunchStarted(options_.index, options_.seed);
  world_.Begin(*engine_);
  platform::Services::Of(*engine_).Get<platform::NotificationStandIn>().Restore(
      options_.notifications);
  if (options_.transformEvery) SetTransformSampling(*engine_, *options_.transformEvery);
  // The scene has to be loaded before ApplyLevel(), which writes the level into a SceneController
  // that must already exist.
  engine_->scenes().LoadSceneNow(startScene_);
  ApplyLevel();
}

void App::ApplyLevel() {
  if (!options_.level) return;
  // A start scene without a navigator is no reason to stop: the launch goes on, and the warning is
  // counted in the result.
  if (!SetNavigatorLevel(*engine_, *options_.level)) {
    engine_->log().Write(engine::LogLevel::Warning,
                         "--level " + std::to_string(*options_.level) +
                             ": the start scene has no SceneController to carry the level");
  }
}

void App::InputStep() {
  // The engine starts the input frame before this step and carries out the queued clicks
  // after it.
  if (script_) script_->Step(*engine_, world_);
  // The flag is only ever set, never cleared. person_ still runs in each later frame, and the
  // autopilot is skipped from the very frame in which the person first acts.
  if (person_ && person_()) personInControl_ = true;
  if (autopilot_ && !personInControl_) autopilot_->Step(*engine_);
}

std::optional<LaunchResult> App::Step() {
  Start();
  if (result_) return result_;
  // Also checked before the frame, because a condition may already hold after Start() or through
  // something the caller did between two steps.
  if (auto r = CheckStop()) return r;
  engine_->RunFrame();
  AfterFrame();
  return CheckStop();
}

LaunchResult App::Run() {
  if (auto r = Step()) return *r;
  // Nothing runs between two frames here, so the check after a frame also stands for the one
  // Step() would make before the next.
  for (;;) {
    engine_->RunFrame();
    AfterFrame();
    if (auto r = CheckStop()) return *r;
  }
}

// Runs after each frame and before CheckStop(), so the story has taken in a level's end by the
// time finished() is asked. If the chosen level ends more than once, the latest end replaces the
// earlier one.
void App::AfterFrame() {
  std::optional<LevelEnd> end = levelEnds_.Poll(*engine_);
  if (!end) return;
  if (autopilot_) autopilot_->story().OnLevelEnded(*end);
  if (observer_) observer_->OnLevelEnded(engine_->time().unscaledTime, end->Describe());
  if (options_.chosenLevel && end->level == *options_.chosenLevel) chosenEnd_ = end;
}

// The order sets the precedence: --until conditions in the order given, then the chosen level,
// quitting, idleness and the two limits. When an --until time and the time limit fall on the same
// frame, the launch therefore ends as a reached goal.
std::optional<LaunchResult> App::CheckStop() {
  using Reason = LaunchResult::Reason;
  if (result_) return result_;
  const double now = engine_->time().unscaledTime;
  // The scene a condition waits for, activated since the last check (most checks: none).
  const std::string scene =
      sceneReached_.empty() ? std::string() : std::exchange(sceneReached_, {});
  for (const StopCondition& c : options_.until) {
    switch (c.kind) {
      case StopCondition::Kind::Scene:
        if (scene == c.scene) return Finish(Reason::Scene, "scene " + scene + " activated", true);
        break;
      case StopCondition::Kind::Time:
        if (now + kTolerance >= c.seconds) {
          return Finish(Reason::Time, "time " + Seconds(c.seconds) + " s reached", true);
        }
        break;
      case StopCondition::Kind::Quit:
        if (engine_->quitRequested()) return Finish(Reason::Quit, "the app quit", true);
        break;
    }
  }
  // With no --until given, an ordinary end counts as success; with one, only a matching condition
  // does, and the ends below report the goal as missed.
  const bool noGoal = options_.until.empty();
  // The end of the chosen level is not enough by itself: while the story is not finished, for
  // example because it plays on after a failed try, the launch continues.
  if (chosenEnd_ && autopilot_ && autopilot_->story().finished()) {
    const char* how = chosenEnd_->outcome == LevelEnd::Outcome::Completed ? "completed" : "failed";
    return Finish(Reason::Level, fmt::format("the chosen level {} {}", chosenEnd_->level, how),
                  noGoal);
  }
  if (engine_->quitRequested()) return Finish(Reason::Quit, "the app quit", noGoal);
  if (noGoal && !personInControl_) {
    const double idle =
        autopilot_ ? autopilot_->plan().idleSeconds : AutopilotPlan::kDefaultIdleSeconds;
    // With a last action at 12 s and an idle time of 5 s, the script counts as done from 17 s on.
    // A launch without a script has nothing to wait for.
    const bool scriptDone =
        !script_ || (script_->finished() && now + kTolerance >= script_->lastActionTime() + idle);
    // Without an autopilot the idle time is measured from zero, so a launch with neither script
    // nor autopilot stops once `idle` seconds have passed.
    const bool autopilotDone = autopilot_ ? autopilot_->Idle(now) : now + kTolerance >= idle;
    // A launch whose game still waits on a scene load or a fail-safe timer is not idle: the game
    // moves on by itself.
    if (scriptDone && autopilotDone && !engine_->scenes().loading() &&
        !sdk::WaitingOnFailSafe(*engine_)) {
      std::string who = autopilot_ ? "autopilot" : "input";
      if (script_) who = autopilot_ ? "script and autopilot" : "script";
      std::string why = who + " idle for " + Seconds(idle) + " s";
      if (autopilot_ && !autopilot_->story().gaveUp().empty()) {
        why += "; gave up on " + autopilot_->story().gaveUp();
      }
      return Finish(Reason::Idle, why, true);
    }
  }
  if (now + kTolerance >= options_.timeLimit) {
    return Finish(Reason::TimeLimit,
                  "safety limit of " + Seconds(options_.timeLimit) + " s reached", noGoal);
  }
  // The machine's clock is read every 16th frame: a frame takes microseconds.
  if ((engine_->time().frameCount & 15) == 0 &&
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count() >=
          options_.wallLimit) {
    return Finish(Reason::WallLimit,
                  "wall-clock limit of " + Seconds(options_.wallLimit) + " s reached", noGoal);
  }
  return std::nullopt;
}

// Gathers the figures from the engine as they stand at the stop, so it must run while the engine
// and its services still exist.
LaunchResult App::Finish(LaunchResult::Reason reason, std::string description, bool goal) {
  LaunchResult r;
  r.index = options_.index;
  r.reason = reason;
  r.reachedGoal = goal;
  r.description = std::move(description);
  r.frames = engine_->time().frameCount;
  r.seconds = engine_->time().unscaledTime;
  r.warnings = engine_->log().count(engine::LogLevel::Warning);
  r.errors = engine_->log().count(engine::LogLevel::Error);
  // Asked for first, so that a store without the key leaves the field at its default instead of
  // reporting a made-up value.
  if (engine_->prefs().HasKey("LevelsUnlocked")) {
    r.levelsUnlocked = engine_->prefs().GetInt("LevelsUnlocked");
  }
  const game::LevelStats& stats = engine_->State<game::LevelStats>();
  r.levelsPlayed = stats.played;
  r.levelsCompleted = stats.completed;
  r.levelsFailedByTime = stats.failedByTime;
  r.levelsFailedByHealth = stats.failedByHealth;
  // Levels without a stored time are left out, so each entry carries its level number: times for
  // levels 1 and 3 give two entries, not three.
  for (int level = 1; level <= game::LevelSelection::kAllLevels; ++level) {
    const std::string key = game::Timer::kBestTimeKeyPrefix + std::to_string(level);
    if (engine_->prefs().HasKey(key)) r.bestTimes.emplace_back(level, engine_->prefs().GetInt(key));
  }
  if (autopilot_) {
    r.levels = autopilot_->story().levels();
    r.gaveUp = autopilot_->story().gaveUp();
    r.openWorld = autopilot_->story().openWorld();
  }
  r.sdk = sdk::CollectSdkReport(*engine_);
  {
    engine::Engine::Scope scope(*engine_);
    platform::Services& services = platform::Services::Of(*engine_);
    r.firebaseEvents = services.Get<platform::FirebaseStandIn>().events().size();
    r.byteBrewEvents = services.Get<platform::ByteBrewStandIn>().events().size();
    const auto& af = services.Get<platform::AppsFlyerStandIn>();
    r.appsFlyerEvents = af.events().size() + af.revenues().size();
    // Both ad inventories add to the same entry per format: 3 impressions from one and 2 from the
    // other are reported as 5.
    for (platform::AdInventory* inventory : {&services.Get<platform::AdMobStandIn>().inventory(),
                                             &services.Get<platform::MaxStandIn>().inventory()}) {
      for (const auto& [format, ledger] : inventory->ledger()) {
        LaunchResult::AdFormatLedger& sum = r.adFormats[std::string(platform::FormatName(format))];
        sum.loadsAnswered += ledger.loadsAnswered;
        sum.loadsFilled += ledger.loadsFilled;
        sum.impressions += ledger.impressions;
        sum.revenue += ledger.revenue;
      }
    }
    r.notifications = services.Get<platform::NotificationStandIn>().scheduled();
    r.startUnixSeconds = services.world().startUnixSeconds;
  }
  r.lostWrites = engine_->prefs().failedWrites();
  r.lostWrite = engine_->prefs().lastFailure();
  if (engine_->trace().enabled()) {
    engine_->trace().Record("stopped", {{"index", r.index},
                                        {"why", r.description},
                                        {"goal", r.reachedGoal},
                                        {"levelsPlayed", r.levelsPlayed},
                                        {"levelsCompleted", r.levelsCompleted},
                                        {"lostWrites", r.lostWrites}});
  }
  // Stored before the observer is told, so a call to Step() from inside OnLaunchStopped() returns
  // this result and does not run another frame.
  result_ = r;
  if (observer_) observer_->OnLaunchStopped(r);
  return r;
}

}  // namespace app
