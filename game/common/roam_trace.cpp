/*
 * Counts each event in the launch's RoamStats, then hands its details to the trace. The counter
 * goes up whether or not tracing is on, since only Write looks at that.
 */
#include "game/common/roam_trace.h"

#include <cmath>

#include "engine/core/engine.h"
#include "game/common/roam_stats.h"

namespace game {
namespace {

void Write(std::string_view kind, engine::Trace::Fields fields) {
  engine::Trace& trace = engine::Engine::Current().trace();
  if (trace.enabled()) trace.Record(kind, std::move(fields));
}

// Rounds to two decimals and keeps the unit: 1.237 becomes 1.24.
double Centimetres(float v) {
  return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

}  // namespace

void RecordKill(const std::string& path, const std::string& by) {
  ++RoamStats::Current().kills;
  Write("kill", {{"path", path}, {"by", by}});
}

void RecordPickUp(const std::string& item, const std::string& path) {
  ++RoamStats::Current().pickUps;
  Write("pickup", {{"item", item}, {"path", path}});
}

void RecordRide(const std::string& step, const std::string& horse) {
  RoamStats& stats = RoamStats::Current();
  // The conditional picks the counter itself, so ++ changes it in place. Any step other than
  // exactly "mounted" counts as a dismount.
  ++(step == "mounted" ? stats.mounts : stats.dismounts);
  Write("ride", {{"step", step}, {"horse", horse}});
}

void RecordDeath(const std::string& path) {
  ++RoamStats::Current().deaths;
  Write("death", {{"path", path}});
}

void RecordRespawn(const std::string& path, const std::string& from, engine::Vector3 at) {
  ++RoamStats::Current().respawns;
  Write("respawn", {{"path", path},
                    {"from", from},
                    {"at", {Centimetres(at.x), Centimetres(at.y), Centimetres(at.z)}}});
}

}  // namespace game
