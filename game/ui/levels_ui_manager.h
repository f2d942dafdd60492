#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/meta/assets.h"
#include "engine/ui/image.h"
#include "game/ui/dialog_screen.h"
#include "game/ui/screen_name.h"

namespace game {

class LevelsUIManager;

// The gameplay scene's owner of the HUD and of the dialog screens that end, pause or interrupt
// a level. It switches the time scale for pause and resume, leaves for the main menu, restarts
// the level or starts the next one, and offers the two rewarded videos (extra time, a second
// chance).
class LevelsUIManager : public engine::Component {
 public:
  static constexpr float kOfferDelaySeconds = 1.5f;  // game time from the request to the offer
  static constexpr float kTimeRewardSeconds = 75.0f;
  static constexpr float kDangerHealth = 30.0f;  // below it the health bar looks dangerous

  static engine::Handle<LevelsUIManager>& instance();

  std::vector<engine::Handle<engine::GameObject>> Canvases;  // shown and hidden with this object
  std::vector<DialogScreen> Screens;
  bool pausePress = false;
  engine::Handle<engine::GameObject> HorseUI;
  engine::Handle<engine::Image> healthBarFill;
  engine::AssetRef<engine::Sprite> healthBarSprite;
  engine::AssetRef<engine::Sprite> healthBarDangerSprite;
  engine::Handle<engine::GameObject> BatonUI;
  engine::Handle<engine::GameObject> GunUI;
  engine::Handle<engine::GameObject> KeyUI;
  engine::Handle<engine::GameObject> KeyButton;
  engine::Handle<engine::GameObject> enemyCountObject;
  engine::Handle<engine::GameObject> bulletCountObject;
  std::vector<engine::Handle<engine::GameObject>> bulletsUI;  // the bullet icons
  engine::Handle<engine::GameObject> changeTaskBtn;  // hidden when this component is created
  bool isZoomPressed = false;

  void Awake() override;
  // Counts the level as played (LevelStats) when the scene has a level flow.
  void Start() override;
  // Hides the key, gun, baton and horse controls and the enemy counter; rebuilds bulletsUI.
  void OnEnable() override;

  // --- screens
  // Every screen object becomes active when its name is `_screenName` and inactive otherwise;
  // the time's-up and game-over screens also play the level-fail sound.
  void LockScreens(ScreenName _screenName);
  // Every screen object named `_screenName` becomes active; the others keep their state.
  void SetActiveScreen(ScreenName _screenName);
  void DeactiveScreen(ScreenName _screenName);
  // The screen object of the first entry named `_uiName`, or null.
  engine::GameObject* getScreenObject(ScreenName _uiName) const;
  // Each of Canvases, then this component's own object, becomes active or inactive.
  void EnableCanvases(bool shouldEnable);

  // --- pause and scene actions
  void Pause();
  void PauseGameforVideo();
  void Resume();
  void Restart();
  void GotoMainMenu();
  void GotoNextLevel();

  // --- rate-us and store
  void RateUs();
  void MoreAppss();
  void RateUsLikeIt();
  void RateUsDismiss();
  void RateUsScreen();

  // --- the time offer
  void ShowTimeRewardedVideoScreen();
  void ShowTimeRewardedScreen();
  void WatchVideo();
  void GetReward();
  void DismissRewardedVideoScreen();
  void NoRewardForUser();
  // --- the health offer
  void ShowHealthRewardedVideoScreen();
  void ShowHealthRewardedScreen();
  void WatchHealthVideo();
  void GetHealthReward();
  void DismissHealthRewardedVideoScreen();
  void NoHealthRewardForUser();

  // --- HUD
  void EnableKeyButton(bool enable);
  // The key button: hides the lock the rig stands at (PlayerController::jailLock), enables the
  // animator of that lock's jail and has the jail open its locks, forgets the lock and hides
  // the button.
  void OpenJailLock();
  // The mount button: the rider on the rig's third-person body mounts the nearest horse, or
  // gets off the one it rides.
  void MountHorse();
  // The fire button down (true) or up (false): fireHold of the first-person body's InputControl.
  void SetFireMode(bool isPressed);
  // The zoom button: flips isZoomPressed and copies it into that InputControl's zoomHold.
  void SetZoom();
  // The enemy counter reads left + " / " + total.
  void SetEnemyCount(int left, int total);
  // Shows the bullet counter; icon number `left` (when there is one) loses its filled look.
  void SetBulletCount(int left);
  // Shows the bullet counter with the first `left` icons filled and the rest empty: a gun
  // taken out or reloaded.
  void ShowBullets(int left);
  // Hides the bullet counter: the gun put away.
  void HideBullets();
  // The health display: fill = health / totalHealth while health is at least 1 (below it the
  // fill keeps its value); the danger sprite below 30 health. Called when the health changed.
  void ShowHealth(float health, float totalHealth);

 private:
  // The `death` record of the player's body in play (the rig's root when none is).
  static void RecordBeaten();
  bool LevelCompleteShown() const;
  // A level-complete, time's-up or game-over screen opened: counted in LevelStats.
  void CountOutcome(ScreenName shown);
  // The offer's screen opens unless a level-complete screen is up.
  void OpenOffer(ScreenName offer);
};

}  // namespace game
