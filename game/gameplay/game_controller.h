#pragma once

#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/meta/object_desc.h"
#include "engine/meta/record_codec.h"

namespace engine {
class Camera;
}

namespace game {

class GameController;
class LevelsController;
class PlayerController;
class bl_MiniMap;

// An enemy kind of the scene: what to spawn and what it leaves behind.
struct Enemy {
  engine::TemplateRef enemyPrefab;
  engine::Handle<engine::GameObject> deathObject;
};

// The gameplay scene's registry through which gameplay components reach the player rig, the
// level flow, the third-person camera, the minimap, the spawned horse and the damage values.
class GameController : public engine::Component {
 public:
  static engine::Handle<GameController>& instance();

  engine::Handle<bl_MiniMap> bl_MiniMapScript;
  engine::Handle<PlayerController> m_playerController;
  std::vector<Enemy> enemies;
  engine::Handle<engine::Camera> ThirdPersonCamera;
  engine::Handle<engine::GameObject> spawnedHorse;
  engine::TemplateRef HorsePrefab;
  engine::Handle<LevelsController> m_levelController;
  engine::Handle<engine::GameObject> shootingBoardsParent;
  float BatonDamage = 2.0f;

  // Registers this one as the instance, finds the LevelsController among its descendants
  // (inactive ones included) and hides shootingBoardsParent when it is set.
  void Awake() override;
  // Samples the `transform` trace records of the active body and camera.
  void LateUpdate() override;
  // Whether the scene has a level flow (m_levelController is set): the open world has none.
  bool HasLevelFlow() const;
};

// The running scene's player rig, through the registry; null when either is missing.
PlayerController* CurrentRig();
// Ends the current task of the running scene's level flow (ChangeTask), when there is one.
void AdvanceLevel();

}  // namespace game

// Scene data: {"enemyPrefab": "Guard", "deathObject": "Path/To/Body"}.
template <>
struct engine::RecordLayout<game::Enemy> {
  static constexpr std::string_view name = "enemy";
  static constexpr auto keys =
      std::make_tuple(engine::Key("enemyPrefab", &game::Enemy::enemyPrefab),
                      engine::Key("deathObject", &game::Enemy::deathObject));
};

template <>
struct engine::FieldCodec<game::Enemy> : engine::RecordCodec<game::Enemy> {};
