#pragma once

namespace engine {
class Content;
struct SceneDesc;
}  // namespace engine

namespace game {

// Checks of a scene to roam, on each scene of the build: every PatrolRoute names at least one
// waypoint and no null one; every Respawner names its template and at least one spawn point;
// every PlayerSpawnPoints names at least one point; and each of those points and waypoints
// stands on the scene's navigation mesh (the NavMeshSurface triangles of the scene and of the
// templates its PrefabSpawners copy, seen from above, within 2 m of height). Throws
// engine::ContentError naming the file and the place.
void CheckRoamingScene(const engine::Content& content, const engine::SceneDesc& scene);

}  // namespace game
