#pragma once

namespace engine {
class Content;
}

namespace game {

// Checks that span scenes and resources, run before anything plays: every level-selection strip
// (LevelSelection.levels), its button sprites (buttons_ui), each list menu (LevelMenuController
// .Content) and each objective list (ObjectiveManager.objective_text) covers every level of the
// gameplay scene (the level objects under its LevelsController), and the store pages resource
// has the shape it needs; every scene also passes CheckRoamingScene. Throws engine::ContentError
// naming the file and the place.
void CheckGameContent(const engine::Content& content);

}  // namespace game
