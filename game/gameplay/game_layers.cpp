/*
 * Gives the gameplay physics layers their names.
 */
#include "game/gameplay/game_layers.h"

#include "engine/physics/layer_mask.h"

namespace game {

void NameGameLayers() {
  // The name "Player" doubles as the mark that all four are set, so repeated calls stop here.
  if (engine::LayerMask::LayerToName(kPlayerLayer) == "Player") return;
  engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
  engine::LayerMask::SetLayerName(kNPCsLayer, "NPCs");
  engine::LayerMask::SetLayerName(kAnimalLayer, "Animal");
  engine::LayerMask::SetLayerName(kBuildingsLayer, "Buildings");
}

}  // namespace game
