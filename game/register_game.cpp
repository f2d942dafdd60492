#include "game/register_game.h"

#include "game/cameras/register_cameras.h"
#include "game/creatures/register_creatures.h"
#include "game/kits/register_kits.h"
#include "game/level_selection/register_level_selection.h"
#include "game/menus/register_menus.h"
#include "game/player/register_game_controller.h"
#include "game/player/register_player.h"
#include "game/props/register_props.h"
#include "game/roam/register_roam.h"
#include "game/scene/register_scene.h"
#include "game/sound/register_sound.h"
#include "game/tasks/register_tasks.h"
#include "game/timer/register_levels_controller.h"
#include "game/timer/register_timer.h"
#include "game/ui/register_ui.h"

namespace game {

// One call per folder of the game layer (a new folder adds its register_<folder>.cpp and a line
// here), in the order the components were always registered. GameController's registration is
// the player's (its fields name the rig and the minimap), LevelsController's the timer's (a field
// names the timer), and InputControl is registered with the kits.
void RegisterGameComponents(engine::Registry& registry) {
  RegisterSceneComponents(registry);
  RegisterGameControllerComponents(registry);
  RegisterLevelsControllerComponents(registry);
  RegisterTimerComponents(registry);
  RegisterUiComponents(registry);
  RegisterSoundComponents(registry);
  RegisterMenusComponents(registry);
  RegisterLevelSelectionComponents(registry);
  RegisterKitsComponents(registry);
  RegisterCamerasComponents(registry);
  RegisterPlayerComponents(registry);
  RegisterCreaturesComponents(registry);
  RegisterPropsComponents(registry);
  RegisterTasksComponents(registry);
  RegisterRoamComponents(registry);
}

}  // namespace game
