/*
 * Binds text names to the member pointers of LevelsUIManager, so that the registry can reach its
 * fields and methods by name. One chained call on the registry does all of it: the fields come
 * first, then the operations. The public members pausePress, bulletsUI and isZoomPressed are not
 * registered, and neither are ShowBullets, HideBullets and ShowHealth, so those are reachable from
 * C++ only.
 */
#include "game/ui/register_ui.h"

#include "engine/meta/registry.h"
#include "game/ui/levels_ui_manager.h"

namespace game {

// It registers one type; another component type needs a Register call of its own here.
void RegisterUiComponents(engine::Registry& registry) {
  using U = LevelsUIManager;
  // The strings are separate from the C++ identifiers. Renaming a member makes the compiler demand
  // a new pointer, but the old string stays and still compiles, so whatever looks a member up by
  // name depends on the string being kept. Unusual spellings such as "MoreAppss" are part of that
  // contract.
  registry.Register<U>("LevelsUIManager")
      .Field("Canvases", &U::Canvases)
      .Field("Screens", &U::Screens)
      .Field("HorseUI", &U::HorseUI)
      .Field("healthBarFill", &U::healthBarFill)
      .Field("healthBarSprite", &U::healthBarSprite)
      .Field("healthBarDangerSprite", &U::healthBarDangerSprite)
      .Field("BatonUI", &U::BatonUI)
      .Field("GunUI", &U::GunUI)
      .Field("KeyUI", &U::KeyUI)
      .Field("KeyButton", &U::KeyButton)
      .Field("enemyCountObject", &U::enemyCountObject)
      .Field("bulletCountObject", &U::bulletCountObject)
      .Field("changeTaskBtn", &U::changeTaskBtn)
      .Op("LockScreens", &U::LockScreens)
      .Op("SetActiveScreen", &U::SetActiveScreen)
      .Op("DeactiveScreen", &U::DeactiveScreen)
      .Op("EnableCanvases", &U::EnableCanvases)
      .Op("Pause", &U::Pause)
      .Op("PauseGameforVideo", &U::PauseGameforVideo)
      .Op("Resume", &U::Resume)
      .Op("Restart", &U::Restart)
      .Op("GotoMainMenu", &U::GotoMainMenu)
      .Op("GotoNextLevel", &U::GotoNextLevel)
      .Op("RateUs", &U::RateUs)
      .Op("MoreAppss", &U::MoreAppss)
      .Op("RateUsLikeIt", &U::RateUsLikeIt)
      .Op("RateUsDismiss", &U::RateUsDismiss)
      .Op("RateUsScreen", &U::RateUsScreen)
      .Op("ShowTimeRewardedVideoScreen", &U::ShowTimeRewardedVideoScreen)
      .Op("ShowTimeRewardedScreen", &U::ShowTimeRewardedScreen)
      .Op("WatchVideo", &U::WatchVideo)
      .Op("GetReward", &U::GetReward)
      .Op("DismissRewardedVideoScreen", &U::DismissRewardedVideoScreen)
      .Op("NoRewardForUser", &U::NoRewardForUser)
      .Op("ShowHealthRewardedVideoScreen", &U::ShowHealthRewardedVideoScreen)
      .Op("ShowHealthRewardedScreen", &U::ShowHealthRewardedScreen)
      .Op("WatchHealthVideo", &U::WatchHealthVideo)
      .Op("GetHealthReward", &U::GetHealthReward)
      .Op("DismissHealthRewardedVideoScreen", &U::DismissHealthRewardedVideoScreen)
      .Op("NoHealthRewardForUser", &U::NoHealthRewardForUser)
      .Op("EnableKeyButton", &U::EnableKeyButton)
      .Op("OpenJailLock", &U::OpenJailLock)
      .Op("MountHorse", &U::MountHorse)
      .Op("SetFireMode", &U::SetFireMode)
      .Op("SetZoom", &U::SetZoom)
      .Op("SetEnemyCount", &U::SetEnemyCount)
      .Op("SetBulletCount", &U::SetBulletCount);
}

}  // namespace game
