/*
 * Samples the active body and camera and writes a "transform" record for each when one is due.
 * Sample builds a Pose, Due compares it with the subject's last record, and Write stores the
 * record and remembers the pose. Settings and both subjects live in one TraceState held by the
 * engine, so what Settings() changes is what Sample reads.
 */
#include "game/player/transform_trace.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "engine/meta/field_codec.h"
#include "engine/rendering/camera.h"
#include "game/cameras/first_person_camera_controller.h"
#include "game/cameras/vehicle_camera_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/player/player_controller.h"

namespace game {
namespace {

// One sampled view of a subject; mode stays empty for the body.
struct Pose {
  std::string path;
  std::string mode;
  engine::Vector3 position{0.0f};
  engine::Vector3 angles{0.0f};  // pitch, yaw, roll in degrees
};

// Holds the last pose written, not the last one sampled, so slow movement adds up until it passes
// a threshold.
struct Subject {
  bool seen = false;
  double lastTime = 0.0;
  Pose last;
};

struct TraceState {
  TransformTraceSettings settings;
  Subject body;
  Subject camera;
};

// Two decimals, halves away from zero: 1.234 gives 1.23 and -0.126 gives -0.13.
double Round2(float v) {
  return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

nlohmann::ordered_json Vec(const engine::Vector3& v) {
  return nlohmann::ordered_json::array({Round2(v.x), Round2(v.y), Round2(v.z)});
}

// Maps 0..360 to -180..180, so a pitch of 350 is written as -10; 180 itself stays 180.
float Signed(float degrees) {
  return degrees > 180.0f ? degrees - 360.0f : degrees;
}

// The order of tests matters: a new object or mode is due at once, ahead of any interval. A
// positive period then decides by time alone: with period 2 and a last record at 10 s, the next is
// due at 12 s.
bool Due(Subject& s, const Pose& now, double time, const TransformTraceSettings& cfg) {
  if (!s.seen || s.last.path != now.path || s.last.mode != now.mode) return true;
  if (cfg.period > 0.0) return time + engine::kTimeEpsilon >= s.lastTime + cfg.period;
  // The epsilon keeps rounding in the clock from delaying a record by a frame.
  if (time + engine::kTimeEpsilon < s.lastTime + cfg.minInterval) return false;
  const float moved = glm::length(now.position - s.last.position);
  // DeltaAngle measures the shorter way round, so going from 359 to 1 degree counts as 2, not 358.
  // Roll is not compared.
  const float turned =
      std::max(std::fabs(engine::Mathf::DeltaAngle(s.last.angles.x, now.angles.x)),
               std::fabs(engine::Mathf::DeltaAngle(s.last.angles.y, now.angles.y)));
  return moved > cfg.moveThreshold || turned > cfg.turnThreshold;
}

void Write(engine::Engine& e, Subject& s, const Pose& now, bool camera) {
  nlohmann::ordered_json fields;
  fields["subject"] = camera ? "camera" : "body";
  fields["path"] = now.path;
  if (camera) fields["mode"] = now.mode;
  fields["position"] = Vec(now.position);
  if (camera) fields["pitch"] = Round2(Signed(now.angles.x));
  fields[camera ? "yaw" : "heading"] = Round2(now.angles.y);
  e.trace().Record("transform", std::move(fields));
  s.seen = true;
  s.lastTime = e.time().unscaledTime;
  s.last = now;
}

Pose PoseOf(const engine::GameObject& o, std::string mode) {
  return Pose{o.Path(), std::move(mode), o.transform().position(), o.transform().eulerAngles()};
}

// The camera in use: the third-person camera while its object is active, else the
// first-person camera of the active body, else the main camera.
bool ActiveCamera(GameController& gc, PlayerController* rig, Pose& out) {
  engine::Camera* tp = gc.ThirdPersonCamera.Get();
  if (tp != nullptr && tp->isActiveAndEnabled()) {
    // The mode's value is used as an index, so the names must stand in the order of the enum.
    auto* vcc = tp->GetComponent<VehicleCameraController>();
    out = PoseOf(
        tp->gameObject(),
        vcc ? std::string(
                  engine::EnumNames<VehicleCameraController::Mode>::names[static_cast<std::size_t>(
                      vcc->mode)])
            : std::string("none"));
    return true;
  }
  if (rig != nullptr && rig->firstPersonPlayer && rig->firstPersonPlayer->activeInHierarchy()) {
    if (auto* fp = rig->firstPersonPlayer->GetComponentInChildren<FirstPersonCameraController>()) {
      out = PoseOf(fp->gameObject(), "FirstPerson");
      return true;
    }
  }
  if (engine::Camera* cam = engine::Camera::main()) {
    out = PoseOf(cam->gameObject(), "none");
    return true;
  }
  return false;
}

}  // namespace

TransformTraceSettings& TransformTrace::Settings() {
  return engine::Engine::Current().State<TraceState>().settings;
}

void TransformTrace::Sample(GameController& gc) {
  engine::Engine& e = gc.engine();
  if (!e.trace().enabled("transform")) return;
  TraceState& state = e.State<TraceState>();
  if (state.settings.period < 0.0) return;
  // Unscaled time keeps the intervals running when the game's time scale is 0.
  const double now = e.time().unscaledTime;
  PlayerController* rig = gc.m_playerController.Get();
  if (engine::GameObject* body = rig ? rig->activeBody() : nullptr) {
    Pose pose = PoseOf(*body, "");
    if (Due(state.body, pose, now, state.settings)) Write(e, state.body, pose, false);
  }
  Pose cam;
  // Due must come second, as cam is filled in by ActiveCamera just when that returns true.
  if (ActiveCamera(gc, rig, cam) && Due(state.camera, cam, now, state.settings)) {
    Write(e, state.camera, cam, true);
  }
}

}  // namespace game
