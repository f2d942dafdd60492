#pragma once

namespace game {

// The physics layers the gameplay scene's content uses, by number. NameGameLayers gives them
// their names in the running launch ("Player", "NPCs", "Animal", "Buildings").
inline constexpr int kPlayerLayer = 8;
inline constexpr int kNPCsLayer = 9;
inline constexpr int kAnimalLayer = 10;
inline constexpr int kBuildingsLayer = 11;

void NameGameLayers();

}  // namespace game
