#include "game/register_game.h"

#include "game/gameplay/register_gameplay.h"
#include "game/level_selection/register_level_selection.h"
#include "game/levels/register_levels.h"
#include "game/menus/register_menus.h"
#include "game/scene/register_scene.h"
#include "game/sound/register_sound.h"
#include "game/timer/register_timer.h"
#include "game/ui/register_ui.h"

namespace game {

// One call per folder of the game layer; a new folder adds its register_<folder>.cpp and a line
// here.
void RegisterGameComponents(engine::Registry& registry) {
  RegisterSceneComponents(registry);
  RegisterGameplayComponents(registry);
  RegisterLevelsComponents(registry);
  RegisterTimerComponents(registry);
  RegisterUiComponents(registry);
  RegisterSoundComponents(registry);
  RegisterMenusComponents(registry);
  RegisterLevelSelectionComponents(registry);
}

}  // namespace game
