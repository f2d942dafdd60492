/*
 * Plays a story task frame by frame: Step picks the moves for the kind of task and turns them into
 * axis values, a button press, touch drags, a fire flag or a queued click. Walking and riding
 * share one planned route, and shooting keeps one look touch and one fire flag, so all of these
 * are dropped when the task changes. Times are seconds since the level loaded, so Reset has to run
 * for a new level before Step does. Whatever one step holds down is remembered in members and let
 * go by a later one.
 */
#include "app/autopilot/level_player.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/autopilot/scene_reading.h"
#include "app/autopilot/view_angles.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_path.h"
#include "engine/physics/capsule_collider.h"
#include "engine/rendering/camera.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/fps/character_damage.h"
#include "game/kits/fps/input_control.h"
#include "game/kits/horse/rider.h"
#include "game/levels/levels_controller.h"
#include "game/levels/task.h"
#include "game/player/player_controller.h"
#include "game/tasks/goto_destination_task.h"
#include "game/tasks/jail_controller.h"
#include "game/ui/levels_ui_manager.h"

namespace app {
namespace {

constexpr int kLookFinger = 7;
constexpr float kPixelsPerDegree = 50.0f;  // the first-person look: 0.02 degrees per pixel
constexpr float kLookGain = 0.25f;  // of the remaining error per frame (the look is smoothed)
constexpr float kMountReach = 2.5f;
constexpr double kReplanSeconds = 0.5;
constexpr float kAimRadius = 0.25f;  // how far off a target's middle a shot may go

// The first active object tagged `tag` in the tree under `root`.
engine::GameObject* FirstTagged(engine::GameObject& root, std::string_view tag) {
  // An inactive object cannot have active descendants, so its whole branch is skipped. The search
  // goes depth first: a match deep under the first child wins over the second child itself.
  if (!root.activeInHierarchy()) return nullptr;
  if (root.CompareTag(tag)) return &root;
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    if (engine::GameObject* found = FirstTagged(root.child(i), tag)) return found;
  }
  return nullptr;
}

// Brings an angle into [-180, 180] so that a turn takes the short way round: 350 becomes -10, and
// -190 becomes 170.
float Wrap(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}

// Distance on the ground plane. Height is ignored, so a goal above or below the body still counts
// as reached.
float Flat(engine::Vector3 a, engine::Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

bool Shown(const engine::Handle<engine::GameObject>& o) {
  const engine::GameObject* shown = o.Get();
  return shown != nullptr && shown->activeInHierarchy();
}

}  // namespace

// The XOR gives this player a random sequence unlike that of a generator started from the plain
// seed, while the same seed still repeats the same draws.
LevelPlayer::LevelPlayer(platform::WorldPlayer habits, uint64_t seed)
    : habits_(habits), random_(seed ^ 0x1e7e1b1a7e5ull) {}

// Only forgets state and sends no input. Step does the releasing when it sees a new task, while it
// has the input system and the body at hand.
void LevelPlayer::Reset() {
  task_ = {};
  touching_ = false;
  firing_ = false;
  mountHeld_ = false;
  lastPress_ = -1e9;  // the clock restarts with each scene
  jails_.clear();
  route_.clear();
  aimed_ = {};
  doing_.clear();
  doingFor_ = {};
  doingPath_.Forget();
  parking_.Forget();
  key_.Forget();
  gun_.Forget();
  taskKind_.Forget();
}

// The tag is not part of what `kept` is keyed by, so each kept slot must be used with one tag
// only. A search that finds nothing is kept too, as an empty handle.
engine::GameObject* LevelPlayer::FindTagged(engine::Engine& engine, Tagged& kept,
                                            engine::GameObject& root, std::string_view tag) {
  return kept
      .Get(engine, root.handleId(),
           [&] {
             engine::GameObject* found = FirstTagged(root, tag);
             return found != nullptr ? engine::Handle<engine::GameObject>(*found)
                                     : engine::Handle<engine::GameObject>();
           })
      .Get();
}

void LevelPlayer::Doing(std::string_view prefix, engine::GameObject& o, std::string_view suffix) {
  doingStep_ = steps_;
  // The object's path is walked again only once the tree or its names changed.
  const std::string& path =
      doingPath_.Get(o.engine(), o.handleId(), [&](std::string& into) { SetToPath(into, "", o); });
  const std::string_view now = doing_;
  // The lengths are compared first, which also makes the substr below stay in range. When the text
  // already reads the same, it is left alone and nothing is copied.
  if (now.size() != prefix.size() + path.size() + suffix.size() || !now.starts_with(prefix) ||
      !now.ends_with(suffix) || now.substr(prefix.size(), path.size()) != path) {
    doing_.assign(prefix);
    doing_ += path;
    doing_ += suffix;
  }
  doingFor_ = engine::Handle<engine::GameObject>(o);
  // With the prefix "riding to " and the path "Task/Parking" the path lies from 10 to 22; TaskPath
  // cuts the task's own path out of this range.
  pathStart_ = prefix.size();
  pathEnd_ = doing_.size() - suffix.size();
}

void LevelPlayer::TaskPath(const engine::GameObject& task, std::string& out) const {
  // What it is doing was written (or found to read so) in this step, for the task or an object
  // under it: the text then holds the task's path, up to where the names below the task begin.
  const engine::GameObject* o = doingStep_ == steps_ ? doingFor_.Get() : nullptr;
  // Each level climbed takes off a name and its slash. For "Task/Parking" ending at 22, leaving
  // "Parking" takes off 8, so the path of "Task" ends at 14. If the climb never meets the task,
  // the path is built from the tree instead.
  std::size_t end = pathEnd_;
  for (; o != nullptr && o != &task; o = o->parent()) end -= o->name().size() + 1;
  if (o == nullptr) {
    SetToPath(out, "", task);
    return;
  }
  const std::string_view path(doing_.data() + pathStart_, end - pathStart_);
  if (out != path) out.assign(path);
}

void LevelPlayer::Steer(engine::InputSystem& in, float h, float v) {
  horizontal_.Write(in, h);
  vertical_.Write(in, v);
}

// Once the finger is up, the next Look starts a new drag from its starting point.
void LevelPlayer::ReleaseLook(engine::InputSystem& in) {
  if (!touching_) return;
  in.TouchUp(kLookFinger);
  touching_ = false;
}

void LevelPlayer::Look(engine::InputSystem& in, float yawDegrees, float pitchDegrees) {
  // Drags on the right half of the screen, away from the stick and the buttons. Right turns
  // right; down (a smaller y) pitches the view down.
  const engine::Vector2 screen = engine::Engine::Current().State<engine::UiSystem>().screenSize();
  // The first call only puts the finger down; the view turns from the next call on. If the touch
  // is refused, touching_ stays false and the next call tries again.
  if (!touching_) {
    touch_ = {screen.x * 0.75f, screen.y * 0.6f};
    if (in.TouchDown(kLookFinger, touch_)) touching_ = true;
    return;
  }
  const float reach = screen.x * 0.2f;
  // An error of 10 degrees moves the finger 10 * 50 * 0.25 = 125 pixels. On a screen 1920 wide the
  // reach is 384 pixels, so yaw errors above about 31 degrees are cut to it. Pitch is negated
  // because a positive error needs the view lower, which is a smaller y.
  const engine::Vector2 next =
      touch_ +
      engine::Vector2(std::clamp(yawDegrees * kPixelsPerDegree * kLookGain, -reach, reach),
                      std::clamp(-pitchDegrees * kPixelsPerDegree * kLookGain, -reach, reach));
  // A drag about to leave its area is ended instead of moved, and the following call starts again
  // from the middle of the area.
  if (next.x < screen.x * 0.52f || next.x > screen.x * 0.98f || next.y < screen.y * 0.3f ||
      next.y > screen.y * 0.9f) {
    ReleaseLook(in);
    return;
  }
  touch_ = next;
  in.TouchMove(kLookFinger, touch_);
}

// Acts on changes only, judged by firing_ and not by the body's own record. Whoever clears firing_
// directly must therefore have turned the body's fire off first.
void LevelPlayer::Fire(engine::GameObject& body, bool on) {
  if (on == firing_) return;
  if (auto* input = body.GetComponent<game::InputControl>()) input->SetFireMode(on);
  firing_ = on;
}

engine::Vector3 LevelPlayer::NextCorner(double now, engine::Vector3 from, engine::Vector3 to) {
  // The route is planned again twice a second, or at once when the goal moved.
  // A goal that stands where it stood, bit for bit, has not moved (a goal at a NaN or an infinity
  // never reads as more than half a metre away either).
  const bool goalStood = std::memcmp(&routeGoal_, &to, sizeof to) == 0;
  // The goal is compared with the one last planned for, not with that of the previous call, so
  // slow drift adds up until it passes half a metre.
  if (route_.empty() || (!goalStood && Flat(routeGoal_, to) > 0.5f) ||
      now >= routeAt_ + kReplanSeconds) {
    engine::NavMeshPath path;
    route_.clear();
    // The first corner is where the path starts, so it is left out. A failed or single-corner path
    // leaves the route empty, and the caller then heads straight for the goal.
    if (engine::NavMesh::CalculatePath(from, to, engine::NavMesh::AllAreas, path) &&
        path.corners.size() > 1) {
      route_.assign(path.corners.begin() + 1, path.corners.end());
    }
    routeGoal_ = to;
    routeAt_ = now;
  }
  // Corners reached (the route's start among them) drop off its front.
  while (!route_.empty() && Flat(route_.front(), from) < 0.75f) route_.erase(route_.begin());
  // The last corner also drops off at 0.75, before Walk's stopping distance of 0.3, so the final
  // stretch is steered straight at the goal.
  if (route_.empty()) {
    routeAt_ = -1e9;  // plan again on the next step
    return to;
  }
  return route_.front();
}

bool LevelPlayer::Walk(engine::Engine& engine, engine::InputSystem& in, engine::GameObject& body,
                       engine::Vector3 goal) {
  const engine::Vector3 at = body.transform().position();
  // Centres the stick on arrival; the axes keep their last value, and the body would walk on past
  // the goal.
  if (Flat(at, goal) < 0.3f) {
    Steer(in, 0.0f, 0.0f);
    return false;
  }
  engine::Vector3 dir = NextCorner(engine.time().timeSinceLevelLoad, at, goal) - at;
  dir.y = 0.0f;
  const float length = std::hypot(dir.x, dir.z);
  if (length < 1e-4f) return false;
  dir /= length;
  // The stick moves the body relative to the main camera (the follow camera); without one (the
  // first-person body's camera is not the main one) relative to the body's own heading.
  engine::Camera* camera = engine::Camera::main();
  engine::Vector3 forward =
      camera != nullptr ? camera->transform().forward() : body.transform().forward();
  forward.y = 0.0f;
  const float f = std::hypot(forward.x, forward.z);
  // A camera looking straight up or down has no heading on the ground, so the world's +Z stands in
  // for it and the division by zero is avoided.
  forward = f > 1e-4f ? forward / f : engine::Vector3(0, 0, 1);
  const engine::Vector3 right(forward.z, 0.0f, -forward.x);
  // Splits the direction into the stick's two axes. With forward at +X, right is -Z, so a goal
  // towards +X gives h = 0 and v = 1, and one towards -Z gives h = 1 and v = 0.
  Steer(in, dir.x * right.x + dir.z * right.z, dir.x * forward.x + dir.z * forward.z);
  return true;
}

// Has no arrival check and returns true on every call; the caller decides when the ride is over.
bool LevelPlayer::Ride(engine::Engine& engine, engine::InputSystem& in, engine::GameObject& horse,
                       engine::Vector3 goal) {
  const engine::Vector3 at = horse.transform().position();
  const engine::Vector3 corner = NextCorner(engine.time().timeSinceLevelLoad, at, goal);
  const float turn = Wrap(Yaw(corner - at) - horseHeading_.Of(horse.transform().forward()));
  // Steering is proportional up to 20 degrees and full beyond: 10 degrees give 0.5. From 40
  // degrees on the horse slows to 0.15, so that it turns towards the corner without running wide.
  Steer(in, std::clamp(turn / 20.0f, -1.0f, 1.0f), std::abs(turn) < 40.0f ? 1.0f : 0.15f);
  return true;
}

bool LevelPlayer::Shoot(engine::InputSystem& in, engine::GameObject& task,
                        engine::GameObject& body) {
  Steer(in, 0.0f, 0.0f);  // looking pauses while the stick is deflected
  // The targets are taken from the task's second child; a task with fewer children has none and is
  // waited on.
  engine::GameObject* container = task.childCount() > 1 ? &task.child(1) : nullptr;
  const engine::Vector3 at = body.transform().position();
  engine::GameObject* nearest = nullptr;
  float best = 1e9f;
  if (container != nullptr) {
    // Lookups are matched to targets by child index. The list only grows, so a task with fewer
    // targets leaves the rest unused.
    if (targets_.size() < container->childCount()) targets_.resize(container->childCount());
    for (std::size_t i = 0; i < container->childCount(); ++i) {
      engine::GameObject& t = container->child(i);
      if (!t.activeInHierarchy()) continue;
      game::CharacterDamage* damage = targets_[i].Find(t);
      if (damage == nullptr || damage->dead) continue;
      const float d = Flat(damage->transform().position(), at);
      // The strict comparison keeps the earlier child when two are equally far. The object that
      // holds the damage is aimed at, as its position is the one measured.
      if (d < best) {
        best = d;
        nearest = &damage->gameObject();
      }
    }
  }
  if (nearest == nullptr) {
    // Stops firing and lifts the finger, since otherwise both would stay on after the last target
    // fell.
    Fire(body, false);
    ReleaseLook(in);
    Doing("waiting for targets in ", task);
    return false;
  }
  Doing("shooting at ", *nearest);
  return AimAndFire(in, body, *nearest);
}

bool LevelPlayer::AimAndFire(engine::InputSystem& in, engine::GameObject& body,
                             engine::GameObject& target) {
  engine::GameObject* nearest = &target;
  const engine::Vector3 at = body.transform().position();
  // The error is drawn once per target and then held. A fresh draw each frame would move the aim
  // point all the time and the view would never settle.
  if (aimed_.Get() != nearest) {
    aimed_ = engine::Handle<engine::GameObject>(nearest);
    aimOffset_ = random_.Range(-1.0f, 1.0f) * static_cast<float>(habits_.aimErrorDegrees);
  }
  // A body without a camera is taken to look along its own heading from 1.6 above its position.
  engine::Vector3 view = body.transform().forward();
  engine::Vector3 eye = at + engine::Vector3(0.0f, 1.6f, 0.0f);
  if (engine::Camera* camera = bodyCamera_.Find(body)) {
    view = camera->transform().forward();
    eye = camera->transform().position();
  }
  // The middle of the target's body.
  engine::Vector3 aim = nearest->transform().position() + engine::Vector3(0.0f, 0.8f, 0.0f);
  if (auto* capsule = aimedCapsule_.Find(*nearest)) {
    aim = nearest->transform().TransformPoint(capsule->center);
  }
  const engine::Vector3 to = aim - eye;
  // The floor of 1 keeps the tolerance at about 14 degrees or less, however close the target
  // stands.
  const float distance = std::max(std::hypot(to.x, to.z), 1.0f);
  aimAngles_.Of(to);
  viewAngles_.Of(view);
  // The offset is part of the error, so the view settles beside the target's middle by that much,
  // and the shots go there.
  const float yawError = Wrap(aimAngles_.yaw() - viewAngles_.yaw()) + aimOffset_;
  const float pitchError = aimAngles_.pitch() - viewAngles_.pitch() +
                           aimOffset_ * 0.5f;  // a miss goes high or low as well
  // The angle that kAimRadius covers at this distance, in degrees: about 1.4 at a distance of 10.
  const float tolerance = std::atan(kAimRadius / distance) * 57.2957795f;
  // A frame either turns the view or fires. Firing stops as soon as one of the two errors leaves
  // the tolerance, for instance when the target moves.
  if (std::abs(yawError) > tolerance || std::abs(pitchError) > tolerance) {
    Fire(body, false);
    Look(in, yawError, pitchError);
  } else {
    ReleaseLook(in);
    Fire(body, true);
  }
  return true;
}

bool LevelPlayer::Step(engine::Engine& engine, engine::GameObject& activeTask) {
  return Step(engine, SlotsOf(engine), activeTask);
}

bool LevelPlayer::Step(engine::Engine& engine, const GameSlots& slots,
                       engine::GameObject& activeTask) {
  // Counting first makes the text of earlier steps stale for TaskPath until Doing runs again in
  // this step.
  ++steps_;
  game::GameController* gc = slots.game->Get();
  game::PlayerController* rig = gc ? gc->m_playerController.Get() : nullptr;
  if (rig == nullptr) return false;
  engine::InputSystem& in = *slots.input;
  engine::GameObject* task = &activeTask;
  const double now = engine.time().timeSinceLevelLoad;
  // A new task starts with nothing held from the last one. Fire has to run before firing_ is
  // cleared, because it does nothing when the flag already reads false.
  if (task_.Get() != task) {
    task_ = engine::Handle<engine::GameObject>(task);
    taskSince_ = now;
    lastPress_ = -1e9;
    jails_.clear();
    route_.clear();
    aimed_ = {};
    if (engine::GameObject* body = rig->activeBody()) Fire(*body, false);
    firing_ = false;
    ReleaseLook(in);
    Steer(in, 0.0f, 0.0f);
  }
  // The button stays down from one step to the next. It is let go here, ahead of the returns for
  // reaction time, body and HUD, so none of them can leave it pressed.
  if (mountHeld_) {
    in.SetButton("Mount", false);
    mountHeld_ = false;
  }
  // The body is looked at once the player has reacted to the task.
  if (now < taskSince_ + habits_.reactionSeconds) return false;
  engine::GameObject* body = rig->activeBody();
  if (body == nullptr) return false;
  game::LevelsUIManager* ui = slots.ui->Get();
  if (ui != nullptr && !ui->Canvases.empty() && !Shown(ui->Canvases.front())) {
    // The HUD is hidden: a fly-over, the finale or the walk-off at a destination.
    Steer(in, 0.0f, 0.0f);
    Doing("watching ", *task);
    return false;
  }
  // The kind comes from the object's name and is kept per task object until something is renamed.
  const game::Task taskKind = taskKind_.Get(engine, task->handleId(),
                                            [&] { return game::TaskFromObjectName(task->name()); });
  switch (taskKind) {
    case game::Task::GoToDestination: {
      engine::GameObject* tp = rig->thirdPersonPlayer.Get();
      game::Rider* rider = tp ? tp->GetComponent<game::Rider>() : nullptr;
      auto* go = task->GetComponent<game::GotoDestinationTask>();
      // The stick is centred and nothing else is tried until the rider is no longer busy.
      if (rider != nullptr && rider->busy()) {
        Steer(in, 0.0f, 0.0f);
        return false;
      }
      if (go != nullptr && go->goToHorse) {
        engine::GameObject* horse = gc->spawnedHorse.Get();
        if (horse == nullptr || (rider != nullptr && rider->isMounted())) {
          Steer(in, 0.0f, 0.0f);
          return false;
        }
        Doing("walking to the horse ", *horse);
        // The mount reach of 2.5 is wider than Walk's stopping distance, so the walk to the horse
        // ends here and not in Walk.
        if (Flat(body->transform().position(), horse->transform().position()) < kMountReach) {
          Steer(in, 0.0f, 0.0f);
          // At most one press every two seconds, which leaves a mount time to begin before it is
          // asked for again.
          if (now < lastPress_ + 2.0) return false;
          in.SetButton("Mount", true);
          mountHeld_ = true;
          lastPress_ = now;
          return true;
        }
        return Walk(engine, in, *body, horse->transform().position());
      }
      engine::GameObject* spot = FindTagged(engine, parking_, *task, "Parking");
      if (spot == nullptr) return false;
      const engine::Vector3 goal = spot->transform().position();
      engine::GameObject* horse = gc->spawnedHorse.Get();
      // When mounted, the route and heading are taken from the horse, not from the body.
      if (rider != nullptr && rider->isMounted() && horse != nullptr) {
        Doing("riding to ", *spot);
        return Ride(engine, in, *horse, goal);
      }
      Doing("walking to ", *spot);
      return Walk(engine, in, *body, goal);
    }
    case game::Task::PickUpTask: {
      engine::GameObject* item = FindTagged(engine, key_, *task, "Key");
      // The gun is looked for only when no active key lies under the task.
      if (item == nullptr) item = FindTagged(engine, gun_, *task, "gun");
      if (item == nullptr) return false;
      Doing("walking to the pick-up ", *item);
      return Walk(engine, in, *body, item->transform().position());
    }
    case game::Task::FreeApesTask: {
      if (ui != nullptr && Shown(ui->KeyButton)) {
        Steer(in, 0.0f, 0.0f);
        if (engine::GameObject* l = rig->jailLock.Get()) {
          Doing("opening the lock ", *l);
        } else {
          doing_.assign("opening the lock ");
          // No object's path is in this text, so TaskPath must not cut one out by the old offsets.
          doingFor_ = {};
        }
        // The button may still be showing after a click, so clicks are kept a second apart.
        if (now < lastPress_ + 1.0) return false;
        lastPress_ = now;
        in.QueueClick(ui->KeyButton);
        return true;
      }
      engine::GameObject* lock = nullptr;
      float best = 1e9f;
      // Gathered when the list is empty, so a scene without jails is searched again on each step
      // that gets here.
      if (jails_.empty()) {
        for (game::JailController* jail : engine.FindObjectsOfType<game::JailController>()) {
          jails_.emplace_back(jail);
        }
      }
      for (const auto& handle : jails_) {
        game::JailController* jail = handle.Get();
        if (jail == nullptr) continue;
        engine::GameObject* l = jail->jailLockObject.Get();
        // Leaves out jails that are disabled or already open and locks that are gone or hidden;
        // the nearest of the rest is the next goal.
        if (!jail->isActiveAndEnabled() || jail->isOpen() || l == nullptr ||
            !l->activeInHierarchy()) {
          continue;
        }
        const float d = Flat(l->transform().position(), body->transform().position());
        if (d < best) {
          best = d;
          lock = l;
        }
      }
      if (lock == nullptr) return false;
      // The rig already names this lock as its own, so walking on would gain nothing. The player
      // stands still, and the text says why for the summary of a stuck level.
      if (rig->jailLock.Get() == lock) {
        // At the lock, the open button gone and the jail still closed.
        Steer(in, 0.0f, 0.0f);
        Doing("pressed the key button at ", *lock, "; the jail stayed closed");
        return false;
      }
      Doing("walking to the lock ", *lock);
      return Walk(engine, in, *body, lock->transform().position());
    }
    case game::Task::ShootingTask:
      return Shoot(in, *task, *body);
    // Other kinds of task need no input here, so the stick is centred and the player waits for the
    // task to end.
    default:
      Steer(in, 0.0f, 0.0f);
      Doing("watching ", *task);
      return false;
  }
}

}  // namespace app
