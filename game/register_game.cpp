#include "game/register_game.h"

#include "game/cameras/register_cameras.h"
#include "game/creatures/register_creatures.h"
#include "game/gameplay/register_gameplay.h"
#include "game/input/register_input.h"
#include "game/kits/register_kits.h"
#include "game/level_selection/register_level_selection.h"
#include "game/levels/register_levels.h"
#include "game/menus/register_menus.h"
#include "game/player/register_player.h"
#include "game/props/register_props.h"
#include "game/roam/register_roam.h"
#include "game/scene/register_scene.h"
#include "game/sound/register_sound.h"
#include "game/tasks/register_tasks.h"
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
  RegisterKitsComponents(registry);
  RegisterInputComponents(registry);
  RegisterCamerasComponents(registry);
  RegisterPlayerComponents(registry);
  RegisterCreaturesComponents(registry);
  RegisterPropsComponents(registry);
  RegisterTasksComponents(registry);
  RegisterRoamComponents(registry);
}

}  // namespace game
