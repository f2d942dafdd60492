#include "app/autopilot/story_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/autopilot/scene_reading.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_controller.h"
#include "game/levels/levels_controller.h"
#include "game/timer/timer.h"
#include "game/ui/levels_ui_manager.h"
#include "platform/admob/admob_stand_in.h"
#include "platform/core/services.h"
#include "platform/max/max_stand_in.h"

namespace app {

namespace {

constexpr const char* kUi = "LevelsUIManager";

bool Has(uint32_t shown, game::ScreenName name) {
  return (shown >> static_cast<uint32_t>(name) & 1u) != 0;
}

// The binding of an active, usable button to `component`.`op`, with its button.
template <class F>
void ForEachBoundButton(engine::Engine& engine, std::string_view component, std::string_view op,
                        F&& f) {
  for (engine::Button* b : engine.FindObjectsOfType<engine::Button>()) {
    if (!b->isActiveAndEnabled() || !b->IsInteractable()) continue;
    for (const engine::EventBinding& binding : b->onClick.bindings()) {
      const engine::Component* target = binding.target.Get();
      if (target != nullptr && binding.operation != nullptr && target->typeName() == component &&
          binding.operation->name == op) {
        f(*b, binding);
      }
    }
  }
}

// The launch's two ad networks, kept with the launch's engine so each is looked up once.
struct AdNetworks {
  platform::AdMobStandIn* adMob = nullptr;  // not owning: the launch's services own them
  platform::MaxStandIn* max = nullptr;
};

// Whether a full-screen ad of either network is showing. Each network's stand-in is asked for
// when it is first needed, as the services make a stand-in on first use.
bool AdOnScreen(engine::Engine& engine) {
  AdNetworks& ads = engine.State<AdNetworks>();
  if (ads.adMob == nullptr) {
    ads.adMob = &platform::Services::Of(engine).Get<platform::AdMobStandIn>();
  }
  if (ads.adMob->inventory().onScreen() > 0) return true;
  if (ads.max == nullptr) ads.max = &platform::Services::Of(engine).Get<platform::MaxStandIn>();
  return ads.max->inventory().onScreen() > 0;
}

}  // namespace

StoryPlayer::StoryPlayer(platform::WorldPlayer habits, uint64_t seed)
    : habits_(habits),
      random_(seed ^ 0x5107e11a7e5ull),
      level_(habits, seed),
      world_(habits, seed) {}

void StoryPlayer::OnSceneActivated(double now) {
  screen_ = Screen::Unknown;
  screenSince_ = now;
  movesOnScreen_ = 0;
  decided_ = false;
  pauseDue_ = false;
  levelPicked_ = false;
  task_ = {};
  activeTask_.Forget();
  lastTaskPath_.Expire();
  if (levelStepped_) lastDoing_ = level_.doing();
  levelStepped_ = false;
  level_.Reset();
  world_.Reset();
  roaming_ = false;
  leaving_ = false;
}

bool StoryPlayer::Chance(double p) {
  return static_cast<double>(random_.Value()) < p;
}

StoryPlayer::Screen StoryPlayer::Read(engine::Engine& engine, const GameSlots& slots) {
  using game::ScreenName;
  // The gameplay hub registers itself; the menus are looked for only outside gameplay.
  if (const auto* ui = slots.ui->Get()) {
    const uint32_t shown = screens_.Read(*ui);
    if (Has(shown, ScreenName::TimeRewardedVideoScreen)) return Screen::TimeOffer;
    if (Has(shown, ScreenName::BulletRewardedVideoScreen)) return Screen::HealthOffer;
    if (Has(shown, ScreenName::RateUsScreen)) return Screen::RateUs;
    if (Has(shown, ScreenName::LastLevelCompleteScreen)) return Screen::LastLevelComplete;
    if (Has(shown, ScreenName::LevelCompleteScreen)) return Screen::LevelComplete;
    if (Has(shown, ScreenName::TimesUpScreen) || Has(shown, ScreenName::GameOverScreen)) {
      return Screen::Failed;
    }
    if (Has(shown, ScreenName::PauseScreen)) return Screen::Paused;
    return Screen::Playing;
  }
  return ReadMenu(engine);
}

StoryPlayer::Screen StoryPlayer::ReadMenu(engine::Engine& engine) {
  // The screen is the first menu, in this order, whose controller some active object carries.
  constexpr std::pair<uint8_t, Screen> kOrder[] = {
      {MenuReader::kObjective, Screen::Objective},
      {MenuReader::kLevelSelection, Screen::LevelSelection},
      {MenuReader::kModeSelection, Screen::ModeSelection},
      {MenuReader::kMainMenu, Screen::MainMenu},
      {MenuReader::kSplash, Screen::Splash}};
  const uint8_t found = menus_.Read(engine);
  for (const auto& [kind, screen] : kOrder) {
    if ((found & kind) != 0) return screen;
  }
  return Screen::Unknown;
}

void StoryPlayer::Step(engine::Engine& engine) {
  const double now = engine.time().unscaledTime;
  const GameSlots& slots = SlotsOf(engine);
  const Screen screen = Read(engine, slots);
  if (screen != screen_) {
    screen_ = screen;
    screenSince_ = now;
    movesOnScreen_ = 0;
    decided_ = false;
  }
  const bool playing = !finished_ && screen != Screen::Unknown;
  if (!playing) {
    if (idleSince_ == std::numeric_limits<double>::infinity()) idleSince_ = screenSince_;
    return;
  }
  idleSince_ = std::numeric_limits<double>::infinity();
  if (Act(engine, slots, screen, now)) {
    ++movesOnScreen_;
    screenSince_ = now;
  }
}

bool StoryPlayer::Press(engine::Engine& engine, std::string_view component, std::string_view op) {
  engine::GameObject* target = nullptr;
  ForEachBoundButton(engine, component, op, [&](engine::Button& b, const engine::EventBinding&) {
    if (target == nullptr) target = &b.gameObject();
  });
  if (target == nullptr) return false;
  engine.State<engine::InputSystem>().QueueClick(engine::Handle<engine::GameObject>(*target));
  return true;
}

bool StoryPlayer::PickLevel(engine::Engine& engine) {
  // The highest level whose button shows neither badge, or the level aimed at.
  engine::GameObject* best = nullptr;
  int bestLevel = -1;
  bool targetLocked = false;
  ForEachBoundButton(engine, "LevelSelection", "SelectLevel",
                     [&](engine::Button& b, const engine::EventBinding& binding) {
                       const engine::GameObject& o = b.gameObject();
                       const int* arg =
                           binding.args.empty() ? nullptr : std::get_if<int>(&binding.args[0]);
                       const int level = arg != nullptr ? *arg : 0;  // 0-based
                       if (target_ != 0 && level != target_ - 1) return;
                       for (std::size_t i = 0; i < o.childCount(); ++i) {
                         if (o.child(i).activeSelf()) {  // a badge
                           targetLocked = target_ != 0;
                           return;
                         }
                       }
                       if (level > bestLevel) {
                         bestLevel = level;
                         best = &b.gameObject();
                       }
                     });
  if (targetLocked) {
    finished_ = true;
    gaveUp_ =
        fmt::format("level {}: its button on the level-selection screen shows a badge", target_);
    return false;
  }
  if (best == nullptr) return false;
  engine.State<engine::InputSystem>().QueueClick(engine::Handle<engine::GameObject>(*best));
  levelPicked_ = true;
  return true;
}

bool StoryPlayer::Play(engine::Engine& engine, const GameSlots& slots) {
  const game::GameController* gc = slots.game->Get();
  game::LevelsController* flow = gc ? gc->m_levelController.Get() : nullptr;
  if (flow == nullptr) return gc != nullptr && Roam(engine, slots);
  engine::GameObject* task = activeTask_.Find(flow->gameObject());
  const double gameNow = engine.time().timeSinceLevelLoad;
  if (task == nullptr) return false;
  if (task_.Get() != task) {
    task_ = engine::Handle<engine::GameObject>(*task);
    taskSince_ = gameNow;
  }
  // The one pause of a level comes a little into a task.
  if (pauseDue_ && gameNow >= taskSince_ + habits_.reactionSeconds + 2.0) {
    pauseDue_ = false;
    if (Press(engine, kUi, "Pause")) return true;
  }
  const bool moved = level_.Step(engine, slots, *task);
  // Kept in pieces, whose text is rewritten only when it changed: it is put together only when
  // the player gives up.
  lastLevel_ = flow->currentLevel;
  lastTaskPath_.Get(engine, task->handleId(),
                    [&](std::string& into) { level_.TaskPath(*task, into); });
  levelStepped_ = true;  // what it is doing stays the level player's own until it is reset
  busyYet_ = true;
  return moved;
}

std::string StoryPlayer::LastTask() const {
  if (!busyYet_) return {};
  const std::string& doing = levelStepped_ ? level_.doing() : lastDoing_;
  return fmt::format("level {} at {}{}{}", lastLevel_, lastTaskPath_.kept(),
                     doing.empty() ? "" : ": ", doing);
}

void StoryPlayer::OnLevelEnded(const LevelEnd& end) {
  levels_.push_back(fmt::format("{}, {} offer{} taken", end.Describe(), offersTaken_,
                                offersTaken_ == 1 ? "" : "s"));
  offersTaken_ = 0;
  if (target_ != 0 && end.level == target_) targetEnded_ = true;
}

bool StoryPlayer::GiveUp(engine::Engine& engine, const std::string& why) {
  if (!Press(engine, kUi, "GotoMainMenu")) return false;
  finished_ = true;
  gaveUp_ = LastTask() + " (" + why + ")";
  return true;
}

bool StoryPlayer::Act(engine::Engine& engine, const GameSlots& slots, Screen screen, double now) {
  // The player watches a full-screen ad until it closes, then reacts to what is on screen.
  if (AdOnScreen(engine)) {
    screenSince_ = now;
    return false;
  }
  const double waited = now - screenSince_;
  const bool ready = waited + 1e-9 >= habits_.reactionSeconds;
  const bool result = screen == Screen::LevelComplete || screen == Screen::LastLevelComplete ||
                      screen == Screen::Failed;
  if (targetEnded_ && result) {
    // The chosen level's result, seen once its screen has settled: the player is done.
    finished_ = finished_ || ready;
    return false;
  }
  switch (screen) {
    case Screen::Unknown:
    case Screen::Splash:
      return false;
    case Screen::MainMenu:
      if (visited_) {
        finished_ = true;  // back from the open world: the run is played out
        return false;
      }
      return ready && movesOnScreen_ == 0 && Press(engine, "MainMenuController", "Play");
    case Screen::ModeSelection:
      if (!ready || movesOnScreen_ > 0) return false;
      if (ChooseOpenWorld(engine)) return true;
      if (storyDone_) {
        finished_ = true;  // the story is played and there is no open world to go to
        return false;
      }
      return Press(engine, "ModeSelectionMenuController", "NextScene");
    case Screen::LevelSelection:
      if (!ready || movesOnScreen_ > 1) return false;
      if (!levelPicked_) return PickLevel(engine);
      return Press(engine, "LevelSelection", "NextScene");
    case Screen::Objective:
      return ready && movesOnScreen_ == 0 && Press(engine, "ObjectiveManager", "ok");
    case Screen::Playing:
      if (!decided_) {
        decided_ = true;
        if (movesOnScreen_ == 0 && !task_) pauseDue_ = Chance(habits_.pauses);
      }
      return Play(engine, slots);
    case Screen::Paused:
      if (leaving_) return ready && LeaveOpenWorld(engine);
      return waited + 1e-9 >= habits_.pauseSeconds && Press(engine, kUi, "Resume");
    case Screen::TimeOffer:
    case Screen::HealthOffer: {
      if (!decided_) {
        decided_ = true;
        choice_ = Chance(habits_.watchesVideos);
        // Past its limit a player stops buying time and gives the level up.
        if (choice_ && offersTaken_ >= habits_.maxOffersPerLevel) {
          choice_ = false;
          givingUp_ = true;
        }
      }
      if (!ready) return false;
      const bool time = screen == Screen::TimeOffer;
      if (choice_ && movesOnScreen_ == 0) {
        const bool pressed = Press(engine, kUi, time ? "WatchVideo" : "WatchHealthVideo");
        offersTaken_ += pressed ? 1 : 0;
        return pressed;
      }
      // Declined, or the video did not come.
      return Press(engine, kUi,
                   time ? "DismissRewardedVideoScreen" : "DismissHealthRewardedVideoScreen");
    }
    case Screen::RateUs:
      if (!decided_) {
        decided_ = true;
        choice_ = Chance(habits_.rates);
      }
      return ready && Press(engine, kUi, choice_ ? "RateUsLikeIt" : "RateUsDismiss");
    case Screen::LevelComplete:
      failuresInARow_ = 0;
      if (!ready || movesOnScreen_ > 0) return false;
      return Press(engine, kUi, "GotoNextLevel");
    case Screen::LastLevelComplete:
      if (!ready || movesOnScreen_ > 0) return false;
      if (!Press(engine, kUi, "GotoMainMenu")) return false;
      // The story is done: the open world comes next, when the player goes there.
      storyDone_ = true;
      finished_ = habits_.openWorldMinutes <= 0.0;
      return true;
    case Screen::Failed:
      if (!ready || movesOnScreen_ > 0) return false;
      if (roaming_) return Press(engine, "PlayerSpawnPoints", "RestartAtNearest");
      if (givingUp_) {
        return GiveUp(engine, fmt::format("took {} offer{}, its limit player.maxOffersPerLevel, "
                                          "and declined the next",
                                          habits_.maxOffersPerLevel,
                                          habits_.maxOffersPerLevel == 1 ? "" : "s"));
      }
      if (++failuresInARow_ >= 2) return GiveUp(engine, "failed twice in a row");
      return Press(engine, kUi, "Restart");
  }
  return false;
}

}  // namespace app
