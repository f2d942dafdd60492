#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/autopilot/kept_axis_writer.h"
#include "app/autopilot/scene_reading.h"
#include "app/autopilot/view_angles.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/kept.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"
#include "game/levels/task.h"
#include "platform/world/world_player.h"

namespace engine {
class Engine;
class InputSystem;
}  // namespace engine

namespace engine {
class Camera;
class CapsuleCollider;
}  // namespace engine

namespace game {
class CharacterDamage;
class JailController;
}  // namespace game

namespace app {

// Plays the active task of a story level with the input a person gives: the movement axes
// ("Horizontal", "Vertical") steer the gorilla along the navigation path to what the task
// shows (its destination, the horse, the pick-up, the jail lock), the engine's "Mount" button
// mounts, look drags on the right half of the screen turn the first-person body toward the
// nearest live target and the fire flag of the body's input record shoots once it is in the
// sights; the HUD's key button opens the jail the player stands at. It reads only what the
// screen shows: the active task object and what lies under it, the active body, the HUD.
class LevelPlayer {
 public:
  LevelPlayer(platform::WorldPlayer habits, uint64_t seed);

  // A new level (or the same one restarted).
  void Reset();
  // One frame of play on `activeTask`, the active task of the level shown; true when it gave
  // some input this frame.
  bool Step(engine::Engine& engine, engine::GameObject& activeTask);
  // The same with the launch's slots (SlotsOf) already found.
  bool Step(engine::Engine& engine, const GameSlots& slots, engine::GameObject& activeTask);
  // What it is doing, for the summary when a level gets stuck ("walking to PATH", ...).
  const std::string& doing() const { return doing_; }
  // Makes `out` read the path of `task`, the task of the latest Step. When that step wrote what
  // it is doing for the task or an object under it, the path is taken from that text.
  void TaskPath(const engine::GameObject& task, std::string& out) const;

  // The moves the tasks are played with, for players of scenes without tasks (the open world).
  // Steers `body` along the walkable route to `goal`; false once it stands there.
  bool Walk(engine::Engine& engine, engine::InputSystem& in, engine::GameObject& body,
            engine::Vector3 goal);
  // Steers the ridden `horse` along the walkable route to `goal`.
  bool Ride(engine::Engine& engine, engine::InputSystem& in, engine::GameObject& horse,
            engine::Vector3 goal);
  // Turns the first-person `body` toward the middle of `target` and fires once it is in the
  // sights (within this player's aim error).
  bool AimAndFire(engine::InputSystem& in, engine::GameObject& body, engine::GameObject& target);
  void ReleaseLook(engine::InputSystem& in);
  void Steer(engine::InputSystem& in, float h, float v);
  void Fire(engine::GameObject& body, bool on);

 private:
  // The next corner of the walkable route from `from` to `to`, planned now and then.
  engine::Vector3 NextCorner(double now, engine::Vector3 from, engine::Vector3 to);
  bool Shoot(engine::InputSystem& in, engine::GameObject& task, engine::GameObject& body);
  void Look(engine::InputSystem& in, float yawDegrees, float pitchDegrees);
  // Makes `doing_` read `prefix`, the path of `o` and `suffix` (SetToPath) and notes where.
  void Doing(std::string_view prefix, engine::GameObject& o, std::string_view suffix = {});

  platform::WorldPlayer habits_;
  engine::Random random_;
  engine::Handle<engine::GameObject> task_;
  // The kind of task the task's name gives, read again once something was renamed.
  engine::KeptFor<engine::HandleId, game::Task, engine::Changes::Naming> taskKind_;
  double taskSince_ = 0.0;
  bool touching_ = false;
  engine::Vector2 touch_{0.0f};
  bool firing_ = false;
  bool mountHeld_ = false;
  double lastPress_ = -1e9;
  float aimOffset_ = 0.0f;  // degrees: this player's aim error for the current target
  engine::Handle<engine::GameObject> aimed_;
  std::string doing_;
  // The object whose path `doing_` holds, between pathStart_ and pathEnd_, as of step doingStep_.
  engine::Handle<engine::GameObject> doingFor_;
  uint64_t doingStep_ = 0;
  uint64_t steps_ = 0;
  std::size_t pathStart_ = 0;
  std::size_t pathEnd_ = 0;
  // The path of the object Doing() was last given, kept for it while the tree and its names
  // stand.
  engine::KeptFor<engine::HandleId, std::string,
                  engine::Changes::Structure | engine::Changes::Naming>
      doingPath_;
  // The first active object with a tag under a task, kept while the tree, its activity and its
  // names stand.
  using Tagged = engine::KeptFor<engine::HandleId, engine::Handle<engine::GameObject>,
                                 engine::Changes::Structure | engine::Changes::Activity |
                                     engine::Changes::Naming>;
  engine::GameObject* FindTagged(engine::Engine& engine, Tagged& kept, engine::GameObject& root,
                                 std::string_view tag);
  Tagged parking_;
  Tagged key_;
  Tagged gun_;
  // The jails of the scene, gathered once per task (they are looked at every frame).
  std::vector<engine::Handle<game::JailController>> jails_;
  // The damage of each target under a shooting task (by its place there) and the body's camera,
  // looked up every frame of a shooting task.
  std::vector<ChildLookup<game::CharacterDamage>> targets_;
  ChildLookup<engine::Camera> bodyCamera_;
  ComponentLookup<engine::CapsuleCollider> aimedCapsule_;  // of the target aimed at
  // The angles of the aim (from the eye to the target) and of the view, and the horse's heading:
  // each often reads as it did the frame before.
  ViewAngles aimAngles_;
  ViewAngles viewAngles_;
  HeadingOf horseHeading_;
  // The movement axes, written only when what they read changes.
  KeptAxisWriter horizontal_{"Horizontal"};
  KeptAxisWriter vertical_{"Vertical"};
  std::vector<engine::Vector3> route_;
  engine::Vector3 routeGoal_{0.0f};
  double routeAt_ = 0.0;
};

}  // namespace app
