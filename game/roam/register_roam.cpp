/*
 * Makes the roaming components known to the registry by name, with their tunable fields and the
 * operations called by name. Members left out, such as PatrolRoute's walker_ and next_, are
 * running state that the component manages itself.
 */
#include "game/roam/register_roam.h"

#include "engine/meta/registry.h"
#include "game/roam/patrol_route.h"
#include "game/roam/player_spawn_points.h"
#include "game/roam/respawner.h"
#include "game/roam/roam_ads.h"

namespace game {

void RegisterRoamComponents(engine::Registry& registry) {
  // The trailing true marks a required field, matching the note on waypoints in the class.
  registry.Register<PatrolRoute>("PatrolRoute")
      .Field("waypoints", &PatrolRoute::waypoints, true)
      .Field("waitTime", &PatrolRoute::waitTime)
      .Field("reachDistance", &PatrolRoute::reachDistance)
      .Field("giveUpRange", &PatrolRoute::giveUpRange)
      .Field("activeRange", &PatrolRoute::activeRange)
      .Field("checkInterval", &PatrolRoute::checkInterval);
  registry.Register<Respawner>("Respawner")
      .Field("prefab", &Respawner::prefab, true)
      .Field("spawnPoints", &Respawner::spawnPoints, true)
      .Field("respawnDelay", &Respawner::respawnDelay)
      .Field("hiddenDistance", &Respawner::hiddenDistance)
      .Field("farDistance", &Respawner::farDistance)
      .Field("viewAngle", &Respawner::viewAngle);
  // RestartAtNearest is registered so that the game-over screen's restart can call it by name.
  registry.Register<PlayerSpawnPoints>("PlayerSpawnPoints")
      .Field("points", &PlayerSpawnPoints::points, true)
      .Op("RestartAtNearest", &PlayerSpawnPoints::RestartAtNearest);
  // No field here is marked as required.
  registry.Register<RoamAds>("RoamAds")
      .Field("placement", &RoamAds::placement)
      .Field("subPlacement", &RoamAds::subPlacement)
      .Op("Leaving", &RoamAds::Leaving);
}

}  // namespace game
