/*
 * Runs the gameplay scene's dialog screens, pause state, video offers and HUD widgets. Screens are
 * switched by name over the Screens list: LockScreens makes one name exclusive, SetActiveScreen
 * adds to what is already up, and both count the outcome in LevelStats. pausePress guards the
 * pause, so PauseGameforVideo and Resume act only on a change of state. An offer waits on a
 * delayed Invoke and then pauses and opens through OpenOffer; a reward resumes play, while a
 * dismissal resumes and then puts up the fail screen.
 */
#include "game/ui/levels_ui_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/launch_instance.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_controller.h"
#include "game/level_selection/level_selection.h"
#include "game/menus/common_script.h"
#include "game/scene/scene_controller.h"
#include "game/sdk_link/sdk_link.h"
#include "game/sound/sound_manager.h"
#include "game/ui/level_stats.h"

namespace game {

namespace {

// A missing object is skipped, so callers pass optional scene objects without testing them.
void Show(const engine::Handle<engine::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}

void MuteSounds(bool shouldMute) {
  if (const auto& sound = SoundManager::instance()) sound->MuteSounds(shouldMute);
}

}  // namespace

// Returns the launch-wide slot itself, which Awake writes through; the Awake of a later manager
// replaces the earlier one.
engine::Handle<LevelsUIManager>& LevelsUIManager::instance() {
  return engine::LaunchInstance<LevelsUIManager>();
}

void LevelsUIManager::Awake() {
  Show(changeTaskBtn, false);
  instance() = engine::Handle<LevelsUIManager>(this);
}

void LevelsUIManager::Start() {
  // A scene without a level flow (the open world) plays no level.
  const auto& game = GameController::instance();
  if (game && game->HasLevelFlow()) ++LevelStats::Current().played;
}

// Runs once per opening, not per entry, so two entries sharing a name count as one outcome. Pause,
// offer and `none` fall to the default and count nothing.
void LevelsUIManager::CountOutcome(ScreenName shown) {
  LevelStats& stats = LevelStats::Current();
  switch (shown) {
    case ScreenName::LevelCompleteScreen:
    case ScreenName::LastLevelCompleteScreen:
      ++stats.completed;
      break;
    case ScreenName::TimesUpScreen:
      ++stats.failedByTime;
      break;
    case ScreenName::GameOverScreen:
      ++stats.failedByHealth;
      break;
    default:
      break;
  }
}

void LevelsUIManager::OnEnable() {
  for (const auto* control : {&KeyUI, &GunUI, &BatonUI, &HorseUI, &enemyCountObject}) {
    Show(*control, false);
  }
  // Starting from empty keeps a repeated enable from listing the icons twice. Child order gives
  // each icon the number that SetBulletCount uses.
  bulletsUI.clear();
  if (engine::GameObject* bullets = bulletCountObject.Get()) {
    for (std::size_t i = 0; i < bullets->childCount(); ++i) {
      bulletsUI.emplace_back(bullets->child(i));
    }
  }
}

void LevelsUIManager::LockScreens(ScreenName _screenName) {
  // With ScreenName::none, as Resume passes it, every entry under another name closes.
  for (const DialogScreen& s : Screens) Show(s.ScreenObject, s._ScreenName == _screenName);
  CountOutcome(_screenName);
  if (_screenName == ScreenName::TimesUpScreen || _screenName == ScreenName::GameOverScreen) {
    if (const auto& sound = SoundManager::instance()) sound->SetLevelFailSound();
  }
  if (_screenName == ScreenName::GameOverScreen) RecordBeaten();
}

// Counts the outcome as LockScreens does, but plays no fail sound and records no beaten player.
void LevelsUIManager::SetActiveScreen(ScreenName _screenName) {
  for (const DialogScreen& s : Screens) {
    if (s._ScreenName == _screenName) Show(s.ScreenObject, true);
  }
  CountOutcome(_screenName);
}

void LevelsUIManager::DeactiveScreen(ScreenName _screenName) {
  for (const DialogScreen& s : Screens) {
    if (s._ScreenName == _screenName) Show(s.ScreenObject, false);
  }
}

engine::GameObject* LevelsUIManager::getScreenObject(ScreenName _uiName) const {
  for (const DialogScreen& s : Screens) {
    if (s._ScreenName == _uiName) return s.ScreenObject.Get();
  }
  return nullptr;
}

void LevelsUIManager::EnableCanvases(bool shouldEnable) {
  for (const auto& canvas : Canvases) Show(canvas, shouldEnable);
  gameObject().SetActive(shouldEnable);
}

void LevelsUIManager::Pause() {
  // Tested here as well as in PauseGameforVideo: without it, a press during an open offer would
  // replace the offer with the pause screen.
  if (pausePress) return;
  PauseGameforVideo();
  LockScreens(ScreenName::PauseScreen);
}

// Pauses without opening a screen; Pause and OpenOffer put up their own afterwards.
void LevelsUIManager::PauseGameforVideo() {
  if (pausePress) return;
  MuteSounds(true);
  pausePress = true;
  engine().SetTimeScale(0.0f);
}

void LevelsUIManager::Resume() {
  // With no pause in effect nothing changes, and open screens stay open.
  if (!pausePress) return;
  pausePress = false;
  engine().SetTimeScale(1.0f);
  LockScreens(ScreenName::none);
  MuteSounds(false);
}

void LevelsUIManager::Restart() {
  // Time may stand at 0 from a pause or an offer, so it is set running before the load.
  engine().SetTimeScale(1.0f);
  engine().scenes().LoadSceneAsync(engine().scenes().GetActiveScene().buildIndex());
}

void LevelsUIManager::GotoMainMenu() {
  engine().SetTimeScale(1.0f);
  if (const auto& navigator = SceneController::instance()) navigator->GotoMainMenu();
}

void LevelsUIManager::GotoNextLevel() {
  // The event names the level about to start (0-based), the one after the level played; the
  // level picked on the selection screen stays where it was.
  const int32_t next = LevelSelection::playedLevel() + 1;
  if (const auto& navigator = SceneController::instance()) {
    navigator->currentLevel += 1;
    navigator->PreviousScene();
  }
  // Logged even when there is no navigator. With playedLevel() at 4 the event is
  // Onslaught5Started.
  SdkLink::logEvent("Onslaught" + std::to_string(next) + "Started");
}

void LevelsUIManager::RateUs() {
  CommonScript().RateUs();
}

void LevelsUIManager::MoreAppss() {
  CommonScript().MoreApps();
}

void LevelsUIManager::RateUsLikeIt() {
  DeactiveScreen(ScreenName::RateUsScreen);
  RateUs();
}

void LevelsUIManager::RateUsDismiss() {
  DeactiveScreen(ScreenName::RateUsScreen);
}

void LevelsUIManager::RateUsScreen() {
  engine().SetTimeScale(0.0f);
  SetActiveScreen(ScreenName::RateUsScreen);
}

// Asks the scene objects rather than a flag, and looks at the first entry of each name only. An
// active screen under an inactive parent does not count.
bool LevelsUIManager::LevelCompleteShown() const {
  for (ScreenName n : {ScreenName::LevelCompleteScreen, ScreenName::LastLevelCompleteScreen}) {
    const engine::GameObject* s = getScreenObject(n);
    if (s != nullptr && s->activeInHierarchy()) return true;
  }
  return false;
}

void LevelsUIManager::OpenOffer(ScreenName offer) {
  // The level can be completed during the delay before the offer; the offer is then dropped before
  // anything is paused.
  if (LevelCompleteShown()) return;
  PauseGameforVideo();
  LockScreens(offer);
}

void LevelsUIManager::ShowTimeRewardedVideoScreen() {
  // The method is named by a string, so renaming ShowTimeRewardedScreen means changing it here
  // too.
  Invoke("ShowTimeRewardedScreen", kOfferDelaySeconds);
}

void LevelsUIManager::ShowTimeRewardedScreen() {
  OpenOffer(ScreenName::TimeRewardedVideoScreen);
}

void LevelsUIManager::WatchVideo() {
  SdkLink::ShowDefaultRewardedVideo(*this, &LevelsUIManager::GetReward);
}

void LevelsUIManager::DismissRewardedVideoScreen() {
  // Resume has to come first: it closes every screen, and in the other order it would close the
  // time's-up screen too.
  Resume();
  LockScreens(ScreenName::TimesUpScreen);
}

void LevelsUIManager::NoRewardForUser() {
  LockScreens(ScreenName::TimesUpScreen);
}

void LevelsUIManager::ShowHealthRewardedVideoScreen() {
  Invoke("ShowHealthRewardedScreen", kOfferDelaySeconds);
}

void LevelsUIManager::ShowHealthRewardedScreen() {
  // The health offer's screen is the one named BulletRewardedVideoScreen.
  OpenOffer(ScreenName::BulletRewardedVideoScreen);
}

void LevelsUIManager::WatchHealthVideo() {
  SdkLink::ShowDefaultRewardedVideo(*this, &LevelsUIManager::GetHealthReward);
}

// The player goes on with the hit points left; the reward restores nothing.
void LevelsUIManager::GetHealthReward() {
  Resume();
}

void LevelsUIManager::DismissHealthRewardedVideoScreen() {
  Resume();
  LockScreens(ScreenName::GameOverScreen);
}

void LevelsUIManager::NoHealthRewardForUser() {
  LockScreens(ScreenName::GameOverScreen);
}

void LevelsUIManager::EnableKeyButton(bool enable) {
  // OnEnable hid KeyUI; it is shown for either value, and `enable` decides only the button inside
  // the control.
  Show(KeyUI, true);
  Show(KeyButton, enable);
}

void LevelsUIManager::SetEnemyCount(int left, int total) {
  // Only the text changes; a counter hidden by OnEnable stays hidden.
  if (!enemyCountObject) return;
  if (auto* text = enemyCountObject->GetComponentInChildren<engine::Text>(true)) {
    text->SetText(std::to_string(left) + " / " + std::to_string(total));
  }
}

void LevelsUIManager::SetBulletCount(int left) {
  Show(bulletCountObject, true);
  // `left` is the count after the shot and so the index of the icon just used: with six icons and
  // 5 left, icon 5, the last, is emptied. Counts outside the list change no icon.
  if (left < 0 || left >= static_cast<int>(bulletsUI.size())) return;
  engine::GameObject* icon = bulletsUI[static_cast<std::size_t>(left)].Get();
  if (icon != nullptr && icon->childCount() > 0) icon->child(0).SetActive(false);
}

void LevelsUIManager::ShowBullets(int left) {
  Show(bulletCountObject, true);
  for (std::size_t i = 0; i < bulletsUI.size(); ++i) {
    engine::GameObject* icon = bulletsUI[i].Get();
    if (icon != nullptr && icon->childCount() > 0) {
      // With `left` at 2, icons 0 and 1 are filled. Zero or less empties all of them, and a count
      // above the number of icons fills all.
      icon->child(0).SetActive(static_cast<int>(i) < left);
    }
  }
}

void LevelsUIManager::HideBullets() {
  Show(bulletCountObject, false);
}

void LevelsUIManager::ShowHealth(float health, float totalHealth) {
  engine::Image* bar = healthBarFill.Get();
  if (bar == nullptr) return;
  // The second test keeps a zero total from being divided by. At 25 of 100 the fill is 0.25 with
  // the danger sprite; at exactly 30 the normal sprite stays. Below 1 the sprite is still set
  // though the fill is not.
  if (health >= 1.0f && totalHealth > 0.0f) bar->SetFillAmount(health / totalHealth);
  bar->SetSprite(health < kDangerHealth ? healthBarDangerSprite : healthBarSprite);
}

}  // namespace game
