/*
 * Plays the open world through the ordinary input, one Step per frame. Step reads the rig's active
 * body, refreshes the gathered lists, lets a noticed guard override everything once armed, and
 * otherwise runs the current phase. Phases go from Ride through PickUp, Hunt and Fight to Roam,
 * and Roam leads back to Hunt; a phase change ends the frame without acting, and the next Step
 * carries on from the new phase. Movement goes through WalkTo and SteerToward, or moves_ when
 * riding, and shooting goes through Engage. Reset begins a visit, the first Step with a rig starts
 * its clock, and Leave records it.
 */
#include "app/autopilot/open_world_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_path.h"
#include "engine/navigation/nav_mesh_world.h"
#include "engine/rendering/camera.h"
#include "game/creatures/deer_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/fps/character_damage.h"
#include "game/kits/fps/simple_enemy.h"
#include "game/kits/horse/horse.h"
#include "game/kits/horse/rider.h"
#include "game/kits/minimap/bl_mini_map.h"
#include "game/player/player_controller.h"

namespace app {
namespace {

constexpr float kMountReach = 2.5f;
constexpr float kPlaceReach = 4.0f;
constexpr float kShootingRange = 22.0f;  // closer than this it stops to shoot
constexpr float kDefendRange = 15.0f;    // a guard this close that noticed it is fought first
// The nearest guard is searched for at this interval; between two looks attacker_ stands as last
// decided.
constexpr double kLookRoundSeconds = 0.25;
constexpr int kPlacesBetweenHunts = 2;
constexpr double kStuckSeconds = 1.5;
constexpr float kStuckDistance = 0.3f;
constexpr float kSideStep = 2.5f;
constexpr float kEdgeMargin = 0.15f;
constexpr float kArrived = 0.15f;
// Only corners nearer than this are tested for cutting, so a far corner costs no ground probes.
constexpr float kCornerLookAhead = 3.0f;
constexpr double kReplanSeconds = 0.5;

// Distance over the ground with height ignored, so a slope or a rider's seat does not count: (0,
// 5, 0) to (3, 0, 4) gives 5.
float Flat(engine::Vector3 a, engine::Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

std::string Plural(int n, const char* one, const char* many) {
  return fmt::format("{} {}", n, n == 1 ? one : many);
}

}  // namespace

OpenWorldPlayer::OpenWorldPlayer(platform::WorldPlayer habits, uint64_t seed)
    : habits_(habits), moves_(habits, seed ^ 0x0be1c17e5ull) {}

// Times go back to -1e9 because the clock is time since level load, which starts over with the
// scene; a stamp from the last visit could otherwise block a mount press or a look round for
// minutes. Clearing route_ alone forces a new plan, whatever routeAt_ says. visits_ is kept, since
// it spans visits.
void OpenWorldPlayer::Reset() {
  moves_.Reset();
  phase_ = Phase::Ride;
  started_ = false;
  mountHeld_ = false;
  lastPress_ = -1e9;
  rode_ = false;
  ridePlace_ = {};
  progressAt_ = -1e9;
  detourUntil_ = -1e9;
  route_.clear();
  nextPlace_ = 0;
  placesReached_ = 0;
  gathered_ = 0;
  target_ = {};
  attacker_ = {};
  lookedRoundAt_ = -1e9;
  doing_.clear();
  doingWhat_ = nullptr;
  doingFor_ = {};
}

// `what` is compared and kept as a pointer, so it must be a string literal or outlive this player.
// Equal text at another address only costs a second SetToPath, which leaves matching text alone.
void OpenWorldPlayer::Doing(const char* what, engine::GameObject& o) {
  // Written again only for another object or another doing (the tree's names rarely change).
  if (doingWhat_ == what && doingFor_.Get() == &o && doingNaming_ == o.engine().namingVersion()) {
    return;
  }
  // The naming version is part of the key because a rename changes the path while the object stays
  // the same.
  doingWhat_ = what;
  doingFor_ = engine::Handle<engine::GameObject>(&o);
  doingNaming_ = o.engine().namingVersion();
  SetToPath(doing_, what, o);
}

// Must run before the Nearest functions and the phases read the lists. Only membership is cached:
// whether something is active, dead or already ridden can change without a structure change, so
// that is asked at each read.
void OpenWorldPlayer::Gather(engine::Engine& engine) {
  if (gathered_ == engine.structureVersion()) return;
  gathered_ = engine.structureVersion();
  horses_.clear();
  guns_.clear();
  deer_.clear();
  guards_.clear();
  places_.clear();
  for (game::Horse* h : engine.FindObjectsOfType<game::Horse>()) horses_.emplace_back(h);
  for (game::CharacterDamage* d : engine.FindObjectsOfType<game::CharacterDamage>()) {
    // Deer and guards are both CharacterDamage; the controller on the same object decides the
    // list, and a character with neither is left out.
    if (d->GetComponent<game::DeerController>() != nullptr) deer_.emplace_back(d);
    if (d->GetComponent<game::SimpleEnemy>() != nullptr) guards_.emplace_back(d);
  }
  for (game::bl_MiniMapItem* item : engine.FindObjectsOfType<game::bl_MiniMapItem>()) {
    // A place: an item that marks nothing else (no other component, nothing under it).
    engine::GameObject& o = item->gameObject();
    if (o.componentCount() == 1 && o.childCount() == 0) places_.emplace_back(&o);
  }
  // Pick-ups are known by tag, not by a component, so every object is visited. The explicit stack
  // replaces recursion, and inactive guns are gathered too, as they may be switched on later.
  std::vector<engine::GameObject*> stack;
  engine.scenes().ForEachLoadedScene([&stack](engine::Scene& scene) {
    scene.roots().ForEach([&stack](engine::GameObject& r) { stack.push_back(&r); });
    return true;
  });
  while (!stack.empty()) {
    engine::GameObject* o = stack.back();
    stack.pop_back();
    if (o->CompareTag("gun")) guns_.emplace_back(o);
    for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(&o->child(i));
  }
}

// Returns null when nobody qualifies, and `distance` then holds the largest float, so callers look
// at the pointer first. Handles whose object is gone are skipped.
game::CharacterDamage* OpenWorldPlayer::NearestLive(
    const std::vector<engine::Handle<game::CharacterDamage>>& of, engine::Vector3 from,
    float* distance) const {
  game::CharacterDamage* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& h : of) {
    game::CharacterDamage* d = h.Get();
    if (d == nullptr || d->dead || !d->gameObject().activeInHierarchy()) continue;
    const float at = Flat(d->transform().position(), from);
    if (at < bestDistance) {
      bestDistance = at;
      best = d;
    }
  }
  if (distance != nullptr) *distance = bestDistance;
  return best;
}

engine::GameObject* OpenWorldPlayer::NearestGun(engine::Vector3 to) const {
  engine::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& h : guns_) {
    engine::GameObject* gun = h.Get();
    if (gun == nullptr || !gun->activeInHierarchy()) continue;
    const float d = Flat(gun->transform().position(), to);
    if (d < bestDistance) {
      bestDistance = d;
      best = gun;
    }
  }
  return best;
}

engine::GameObject* OpenWorldPlayer::NearestPlace(engine::Vector3 to) const {
  engine::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& h : places_) {
    engine::GameObject* p = h.Get();
    if (p == nullptr || !p->activeInHierarchy()) continue;
    const float d = Flat(p->transform().position(), to);
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best;
}

// Starts a press that the next Step releases. A further press within 2 seconds is refused, so the
// button is not hit again before the mount or dismount it asked for has had time to begin.
bool OpenWorldPlayer::PressMount(engine::InputSystem& in, double now) {
  if (now < lastPress_ + 2.0) return false;
  in.SetButton("Mount", true);
  mountHeld_ = true;
  lastPress_ = now;
  return true;
}

// Beyond kShootingRange the trigger and the look are let go before walking, so it does not fire or
// turn while closing in. At 30 m it walks; at 22 m or less it stands and aims.
bool OpenWorldPlayer::Engage(engine::Engine& engine, engine::InputSystem& in,
                             engine::GameObject& body, game::CharacterDamage& target,
                             float distance) {
  if (distance > kShootingRange) {
    moves_.Fire(body, false);
    moves_.ReleaseLook(in);
    return WalkTo(engine, in, body, target.transform().position());
  }
  moves_.Steer(in, 0.0f, 0.0f);  // looking pauses while the stick is deflected
  return moves_.AimAndFire(in, body, target.gameObject());
}

namespace {

// Whether the way from `a` to `b` is walkable, clear of the edge on either hand by kEdgeMargin
// past its first step.
bool ClearWay(engine::NavMeshWorld& mesh, engine::Vector3 a, engine::Vector3 b) {
  const float length = Flat(a, b);
  if (length < 1e-3f) return true;
  const engine::Vector3 along = (b - a) / length;
  // The horizontal perpendicular of the way, as long as the margin: heading along +z, it is (0.15,
  // 0, 0).
  const engine::Vector3 across = engine::Vector3(along.z, 0.0f, -along.x) * kEdgeMargin;
  const int steps = std::max(2, static_cast<int>(length / 0.5f));
  for (int i = 1; i <= steps; ++i) {
    const engine::Vector3 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
    if (!mesh.GroundHeight(p, 2.0f)) return false;
    // The first quarter metre needs ground only under the line itself. A body already standing at
    // an edge would otherwise fail every way out, even one leading straight off the edge.
    if (static_cast<float>(i) * length / static_cast<float>(steps) < 0.25f) continue;
    if (!mesh.GroundHeight(p + across, 2.0f) || !mesh.GroundHeight(p - across, 2.0f)) return false;
  }
  return true;
}

}  // namespace

// Turns a world direction into stick axes by projecting it on the right and forward vectors of
// whatever the stick is relative to. With forward along +z, right is (1, 0, 0), so a point toward
// +x gives x = 1, y = 0.
void OpenWorldPlayer::SteerToward(engine::InputSystem& in, engine::GameObject& body,
                                  engine::Vector3 point) {
  engine::Vector3 dir = point - body.transform().position();
  dir.y = 0.0f;
  const float length = std::hypot(dir.x, dir.z);
  if (length < 1e-4f) {
    moves_.Steer(in, 0.0f, 0.0f);
    return;
  }
  dir /= length;
  // The stick moves the body relative to the main camera (the follow camera), or without one
  // (the first-person body) relative to the body's own heading.
  engine::Camera* camera = engine::Camera::main();
  engine::Vector3 forward =
      camera != nullptr ? camera->transform().forward() : body.transform().forward();
  forward.y = 0.0f;
  const float f = std::hypot(forward.x, forward.z);
  // A view straight up or down has no horizontal heading; +z stands in, which avoids dividing by
  // zero.
  forward = f > 1e-4f ? forward / f : engine::Vector3(0.0f, 0.0f, 1.0f);
  const engine::Vector3 right(forward.z, 0.0f, -forward.x);
  moves_.Steer(in, dir.x * right.x + dir.z * right.z, dir.x * forward.x + dir.z * forward.z);
}

// Order matters here: arrival first, then a side step under way, then the route, then the check
// that the next metre is open. A side step must win over the route, or the route would pull the
// body straight back to the edge that held it.
bool OpenWorldPlayer::WalkTo(engine::Engine& engine, engine::InputSystem& in,
                             engine::GameObject& body, engine::Vector3 goal) {
  const double now = engine.time().timeSinceLevelLoad;
  const engine::Vector3 at = body.transform().position();
  if (Flat(at, goal) < kArrived) {
    moves_.Steer(in, 0.0f, 0.0f);
    return false;
  }
  engine::NavMeshWorld& mesh = engine::NavMesh::World();
  // A side step ends on reaching its point or when its time runs out, so one that cannot be
  // finished does not hold the walk for long.
  if (now < detourUntil_ && Flat(at, detour_) > kArrived) {
    SteerToward(in, body, detour_);
    return true;
  }
  // The route is planned again twice a second, or at once when the goal moved.
  if (route_.empty() || Flat(routeGoal_, goal) > 0.5f || now >= routeAt_ + kReplanSeconds) {
    engine::NavMeshPath path;
    route_.clear();
    // The first corner is the start of the path, where the body already stands, so it is dropped.
    // With no path found the route stays empty and the walk heads straight for the goal.
    if (engine::NavMesh::CalculatePath(at, goal, engine::NavMesh::AllAreas, path) &&
        path.corners.size() > 1) {
      route_.assign(path.corners.begin() + 1, path.corners.end());
    }
    routeGoal_ = goal;
    routeAt_ = now;
  }
  // A corner drops off the route once reached, or once the way past it to the next is open.
  while (!route_.empty()) {
    const float d = Flat(route_.front(), at);
    // A corner by the edge of walkable ground is kept until the way on from it is open.
    const bool last = route_.size() == 1;
    // The last corner has nothing after it to look ahead to, so it goes only on arrival. A middle
    // corner goes as soon as the one after it can be reached directly, even if it was never
    // touched.
    if ((d < kArrived && last) ||
        (!last && d < kCornerLookAhead && ClearWay(mesh, at, route_[1]))) {
      route_.erase(route_.begin());
      continue;
    }
    break;
  }
  // The next metre toward the corner must be open: a corner cut too tight, or a walk that made
  // no headway for a while, is held at an edge of walkable ground, and a clear step to the side,
  // nearest the goal, frees it.
  const engine::Vector3 corner = route_.empty() ? goal : route_.front();
  const float toCorner = Flat(at, corner);
  bool held = toCorner > 1e-3f &&
              !ClearWay(mesh, at, at + (corner - at) * (std::min(1.0f, toCorner) / toCorner));
  // Headway is judged once per window: less than kStuckDistance from where the last window began
  // counts as held, even with open ground ahead. This catches obstacles that the navigation mesh
  // does not show.
  if (now >= progressAt_ + kStuckSeconds) {
    held = held || Flat(at, progressFrom_) < kStuckDistance;
    progressFrom_ = at;
    progressAt_ = now;
  }
  if (held) {
    float best = std::numeric_limits<float>::max();
    // Tries eight directions 45 degrees apart, starting at +z; i = 2 gives (2.5, 0, 0) from the
    // body. Of the clear ones, the end nearest the corner wins.
    for (int i = 0; i < 8; ++i) {
      const float angle = static_cast<float>(i) * 0.785398163f;
      const engine::Vector3 side =
          at + engine::Vector3(std::sin(angle), 0.0f, std::cos(angle)) * kSideStep;
      if (!ClearWay(mesh, at, side)) continue;
      if (const float d = Flat(side, corner); d < best) {
        best = d;
        detour_ = side;
        detourUntil_ = now + kStuckSeconds;
      }
    }
    if (now < detourUntil_) {
      route_.clear();  // planned afresh from the side step
      SteerToward(in, body, detour_);
      return true;
    }
  }
  SteerToward(in, body, corner);
  return true;
}

// False before the first Step and after Leave. The tiny tolerance keeps rounding in the clock from
// costing one more frame: with 2 minutes and a start at 3 s, it turns true at 123 s.
bool OpenWorldPlayer::timeUp(const engine::Engine& engine) const {
  return started_ &&
         engine.time().timeSinceLevelLoad + 1e-9 >= startedAt_ + habits_.openWorldMinutes * 60.0;
}

// The roam counters run on across the visit, so the start values are subtracted. Clearing started_
// makes a second call do nothing.
void OpenWorldPlayer::Leave(engine::Engine& engine) {
  if (!started_) return;
  started_ = false;
  const game::RoamStats& now = engine.State<game::RoamStats>();
  const auto seconds = static_cast<int>(engine.time().timeSinceLevelLoad - startedAt_ + 0.5);
  // Rounded to the nearest second: 125.6 s becomes 126 and reads "2 min 6 s".
  visits_.push_back(fmt::format("{} min {} s, {}, {}, {}, {}", seconds / 60, seconds % 60,
                                Plural(now.kills - atStart_.kills, "kill", "kills"),
                                Plural(now.pickUps - atStart_.pickUps, "pick-up", "pick-ups"),
                                Plural(now.mounts - atStart_.mounts, "ride", "rides"),
                                Plural(now.deaths - atStart_.deaths, "death", "deaths")));
}

bool OpenWorldPlayer::Step(engine::Engine& engine, const GameSlots& slots) {
  game::GameController* gc = slots.game->Get();
  game::PlayerController* rig = gc ? gc->m_playerController.Get() : nullptr;
  if (rig == nullptr) return false;
  engine::InputSystem& in = *slots.input;
  const double now = engine.time().timeSinceLevelLoad;
  // The clock and the counters' start values are taken on the first frame that has a rig, so
  // waiting for one does not use up the visit.
  if (!started_) {
    started_ = true;
    startedAt_ = now;
    atStart_ = engine.State<game::RoamStats>();
  }
  // Released before the early returns below, so a press lasts one step even if the body goes
  // missing meanwhile.
  if (mountHeld_) {
    in.SetButton("Mount", false);
    mountHeld_ = false;
  }
  if (now < startedAt_ + habits_.reactionSeconds) return false;
  engine::GameObject* body = rig->activeBody();
  if (body == nullptr) return false;
  Gather(engine);
  engine::GameObject* gorilla = rig->thirdPersonPlayer.Get();
  game::Rider* rider = gorilla ? gorilla->GetComponent<game::Rider>() : nullptr;
  // The gorilla is the unarmed third-person body. Any other active body counts as armed, which is
  // how the phases learn that a pick-up worked.
  const bool firstPerson = body != gorilla;
  const engine::Vector3 at = body->transform().position();

  // While the rider is busy the stick is centred and no phase runs, so nothing is decided on a
  // half-finished mount or dismount.
  if (rider != nullptr && rider->busy()) {
    moves_.Steer(in, 0.0f, 0.0f);
    return false;
  }
  if (firstPerson) {
    // A guard that comes at it is fought before anything else; the guards are looked over a few
    // times a second, as a player glances round.
    if (now >= lookedRoundAt_ + kLookRoundSeconds) {
      lookedRoundAt_ = now;
      float d = 0.0f;
      game::CharacterDamage* guard = NearestLive(guards_, at, &d);
      const auto* enemy = guard != nullptr ? guard->GetComponent<game::SimpleEnemy>() : nullptr;
      attacker_ = enemy != nullptr && enemy->noticed && d < kDefendRange
                      ? engine::Handle<game::CharacterDamage>(guard)
                      : engine::Handle<game::CharacterDamage>();
    }
    // phase_ and target_ are left as they are, so the interrupted hunt or fight resumes
    // afterwards. Death is checked each frame, not only at the next look round.
    if (game::CharacterDamage* guard = attacker_.Get(); guard != nullptr && !guard->dead) {
      Doing("fighting ", guard->gameObject());
      return Engage(engine, in, *body, *guard, Flat(guard->transform().position(), at));
    }
  }
  switch (phase_) {
    case Phase::Ride: {
      if (rider == nullptr || horses_.empty() || guns_.empty()) {
        phase_ = Phase::PickUp;
        return false;
      }
      // Where to ride, chosen once: the minimap place nearest the pick-up nearest the gorilla.
      engine::GameObject* place = ridePlace_.Get();
      // Also reached when the chosen place has been destroyed; another is then picked from where
      // the body is now.
      if (place == nullptr) {
        if (engine::GameObject* gun = NearestGun(at)) {
          place = NearestPlace(gun->transform().position());
          ridePlace_ = engine::Handle<engine::GameObject>(place);
        }
      }
      if (place == nullptr) {
        phase_ = Phase::PickUp;
        return false;
      }
      if (rider->isMounted()) {
        rode_ = true;
        game::Horse* horse = rider->horse();
        // Within kPlaceReach, or with no horse to steer, it stops and asks to dismount; PressMount
        // spaces the repeats until the rider is off.
        if (horse != nullptr &&
            Flat(horse->transform().position(), place->transform().position()) > kPlaceReach) {
          Doing("riding to ", *place);
          return moves_.Ride(engine, in, horse->gameObject(), place->transform().position());
        }
        moves_.Steer(in, 0.0f, 0.0f);
        Doing("dismounting at ", *place);
        return PressMount(in, now);
      }
      // On foot after having ridden means the ride is done. Without rode_ it would walk back to
      // the horse and mount again.
      if (rode_) {
        phase_ = Phase::PickUp;
        return false;
      }
      game::Horse* nearest = nullptr;
      float best = std::numeric_limits<float>::max();
      for (const auto& h : horses_) {
        game::Horse* horse = h.Get();
        // A horse that already has a rider is passed over.
        if (horse == nullptr || !horse->isActiveAndEnabled() || horse->rider) continue;
        const float d = Flat(horse->transform().position(), at);
        if (d < best) {
          best = d;
          nearest = horse;
        }
      }
      if (nearest == nullptr) {
        phase_ = Phase::PickUp;
        return false;
      }
      Doing("walking to the horse ", nearest->gameObject());
      if (best < kMountReach) {
        moves_.Steer(in, 0.0f, 0.0f);
        return PressMount(in, now);
      }
      return WalkTo(engine, in, *body, nearest->transform().position());
    }
    case Phase::PickUp: {
      if (firstPerson) {
        phase_ = Phase::Hunt;
        return false;
      }
      engine::GameObject* nearest = NearestGun(at);
      if (nearest == nullptr) {
        phase_ = Phase::Roam;
        return false;
      }
      Doing("walking to the pick-up ", *nearest);
      // Walks right up to the gun; the phase ends when the active body changes, not on a distance.
      return WalkTo(engine, in, *body, nearest->transform().position());
    }
    case Phase::Hunt:
    // Both phases share this code; phase_ picks the list to search and what follows: Hunt leads to
    // Fight, Fight to Roam.
    case Phase::Fight: {
      if (!firstPerson) {
        phase_ = Phase::Roam;  // nothing to shoot with
        return false;
      }
      game::CharacterDamage* target = target_.Get();
      if (target == nullptr || target->dead) {
        // A dead target completes the phase. One whose object is gone does not: the search below
        // picks another of the same kind.
        if (target != nullptr) {
          phase_ = phase_ == Phase::Hunt ? Phase::Fight : Phase::Roam;  // one down
          target_ = {};
          moves_.Fire(*body, false);
          moves_.ReleaseLook(in);
          return false;
        }
        target = NearestLive(phase_ == Phase::Hunt ? deer_ : guards_, at, nullptr);
        if (target == nullptr) {
          phase_ = phase_ == Phase::Hunt ? Phase::Fight : Phase::Roam;
          return false;
        }
        target_ = engine::Handle<game::CharacterDamage>(target);
      }
      Doing(phase_ == Phase::Hunt ? "hunting " : "fighting ", target->gameObject());
      return Engage(engine, in, *body, *target, Flat(target->transform().position(), at));
    }
    case Phase::Roam: {
      if (firstPerson) {
        // A fight broken off by the attacker's death may leave the trigger held, so it is let go
        // before walking.
        moves_.Fire(*body, false);
        moves_.ReleaseLook(in);
      }
      if (places_.empty()) return false;
      // The modulo wraps round the list and keeps the index valid when a new gathering made it
      // shorter.
      engine::GameObject* place = places_[nextPlace_ % places_.size()].Get();
      if (place == nullptr || Flat(place->transform().position(), at) < kPlaceReach) {
        ++nextPlace_;
        // Every few places, armed, it goes hunting and fighting again.
        if (++placesReached_ % kPlacesBetweenHunts == 0 && firstPerson) phase_ = Phase::Hunt;
        return false;
      }
      Doing("walking to ", *place);
      return WalkTo(engine, in, *body, place->transform().position());
    }
  }
  return false;
}

}  // namespace app
