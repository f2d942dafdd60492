/*
 * Walks the objects of a scene description and throws on the first route, spawn or respawn point
 * that is missing, names no object or stands off the navigation mesh. World poses are worked out
 * once when the checker is built, and mesh triangles are gathered when the first point needs them.
 * Both are in world space, so a point's position can be tested against the triangles directly.
 * Templates are followed through their spawners, so a surface that exists only in a spawned copy
 * counts too.
 */
#include "game/checks/roam_checks.h"

#include <fmt/format.h>

#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/desc_tree.h"
#include "engine/meta/registry.h"

namespace game {
namespace {

// Applies above and below the surface, limit included: over ground at height 1, a point at height
// 3 passes and one at 3.5 does not.
constexpr float kHeightTolerance = 2.0f;

// A placement in the world: p -> rotation * (scale * p) + position.
struct Pose {
  glm::vec3 position{0.0f};
  // glm's constructor takes w first, so this is the identity rotation.
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};

  glm::vec3 Apply(glm::vec3 p) const { return rotation * (scale * p) + position; }
  // The child's position goes through the whole parent pose, while rotation and scale are
  // multiplied on. A parent at (10, 0, 0) with scale 2 puts a child at (1, 0, 0) at (12, 0, 0).
  Pose Then(const engine::ObjectDesc& child) const {
    return {Apply(child.position), rotation * child.rotation, scale * child.scale};
  }
};

using Triangle = std::array<glm::vec3, 3>;

// Gives the first match, or null. The pointer leads into `o`, so it is good only while `o` lives.
const engine::ComponentDesc* FindComponent(const engine::ObjectDesc& o, std::string_view type) {
  for (const engine::ComponentDesc& c : o.components) {
    if (c.type != nullptr && c.type->name == type) return &c;
  }
  return nullptr;
}

// The world pose of every node of a tree, parents before children.
std::vector<Pose> Poses(const engine::DescTree& tree, const Pose& root) {
  std::vector<Pose> poses(tree.nodes().size());
  for (std::size_t i = 0; i < tree.nodes().size(); ++i) {
    const engine::DescTree::Node& n = tree.nodes()[i];
    // Reads the parent's finished pose, so a parent must come before its children in nodes(). A
    // negative parent marks a root, which hangs from `root`.
    poses[i] = (n.parent < 0 ? root : poses[static_cast<std::size_t>(n.parent)]).Then(*n.desc);
  }
  return poses;
}

// `triangles` is a flat list of indices, three to a triangle, into `vertices`. One bad index drops
// its whole triangle and leaves the others.
void AddSurface(const engine::ComponentDesc& c, const Pose& pose, std::vector<Triangle>& out) {
  if (!c.fields.contains("vertices") || !c.fields.contains("triangles")) return;
  const auto& v = c.fields["vertices"];
  const auto& t = c.fields["triangles"];
  auto vertex = [&](const nlohmann::json& index) -> std::optional<glm::vec3> {
    if (!index.is_number_integer()) return std::nullopt;
    const auto i = index.get<int64_t>();
    if (i < 0 || static_cast<std::size_t>(i) >= v.size() || v[i].size() != 3) return std::nullopt;
    return pose.Apply({v[i][0].get<float>(), v[i][1].get<float>(), v[i][2].get<float>()});
  };
  // Writing i + 2 < size avoids an unsigned size - 2 wrapping round on a short list. Leftover
  // indices are ignored: 7 give two triangles.
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    const auto a = vertex(t[i]), b = vertex(t[i + 1]), d = vertex(t[i + 2]);
    if (a && b && d) out.push_back({*a, *b, *d});
  }
}

// The triangles of a tree's NavMeshSurfaces, and of the templates its PrefabSpawners copy.
void GatherMesh(const engine::Content& content, const engine::DescTree& tree, const Pose& root,
                int depth, std::vector<Triangle>& out) {
  const std::vector<Pose> poses = Poses(tree, root);
  for (std::size_t i = 0; i < tree.nodes().size(); ++i) {
    const engine::ObjectDesc& o = *tree.nodes()[i].desc;
    if (const auto* surface = FindComponent(o, "NavMeshSurface")) {
      AddSurface(*surface, poses[i], out);
    }
    const auto* spawner = FindComponent(o, "PrefabSpawner");
    // The depth limit ends the recursion when a template spawns itself, directly or through
    // others. The scene is depth 0, and spawners found at depth 9 are no longer followed.
    if (spawner == nullptr || depth > 8 || !spawner->fields.contains("prefab") ||
        !spawner->fields["prefab"].is_string()) {
      continue;
    }
    if (const engine::TemplateRef t =
            content.Template(spawner->fields["prefab"].get<std::string>());
        t && t->tree) {
      GatherMesh(content, *t->tree, poses[i], depth + 1, out);
    }
  }
}

bool OnMesh(const std::vector<Triangle>& mesh, glm::vec3 p) {
  for (const Triangle& t : mesh) {
    // The sign tells on which side of edge a-b the point lies in the xz plane. For the triangle
    // (0,0), (4,0), (0,4) in x and z, (1,1) gives 4, 8, 4 and is inside, while (3,3) gives 12, -8,
    // 12 and is outside. Zero fits either sign, so edges count as inside, and both windings work.
    auto side = [&](glm::vec3 a, glm::vec3 b) {
      return (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
    };
    const float d0 = side(t[0], t[1]), d1 = side(t[1], t[2]), d2 = side(t[2], t[0]);
    const bool hasNeg = d0 < 0 || d1 < 0 || d2 < 0;
    const bool hasPos = d0 > 0 || d1 > 0 || d2 > 0;
    if (hasNeg && hasPos) continue;
    // The height of the triangle's plane under the point.
    const glm::vec3 n = glm::cross(t[1] - t[0], t[2] - t[0]);
    // n.y is twice the area seen from above, with a sign. Near zero the triangle is upright or
    // degenerate, and the division below would blow up.
    if (std::abs(n.y) < 1e-6f) continue;
    const float y = t[0].y - (n.x * (p.x - t[0].x) + n.z * (p.z - t[0].z)) / n.y;
    // A miss in height goes on to the next triangle, because floors can overlap when seen from
    // above.
    if (std::abs(y - p.y) <= kHeightTolerance) return true;
  }
  return false;
}

class SceneCheck {
 public:
  SceneCheck(const engine::Content& content, const engine::SceneDesc& scene)
      : content_(content), scene_(scene), tree_(scene.roots), poses_(Poses(tree_, Pose{})) {}

  void Run() {
    for (std::size_t n = 0; n < tree_.nodes().size(); ++n) {
      const engine::ObjectDesc& o = *tree_.nodes()[n].desc;
      const int node = static_cast<int>(n);
      if (const auto* c = FindComponent(o, "PatrolRoute")) Points(node, *c, "waypoints");
      if (const auto* c = FindComponent(o, "PlayerSpawnPoints")) Points(node, *c, "points");
      if (const auto* c = FindComponent(o, "Respawner")) {
        if (!c->fields.contains("prefab") || !c->fields["prefab"].is_string()) {
          Fail(*c, "prefab", "a respawner needs the template of what it brings back");
        }
        Points(node, *c, "spawnPoints");
      }
    }
  }

 private:
  [[noreturn]] void Fail(const engine::ComponentDesc& c, const std::string& field,
                         const std::string& what) const {
    throw engine::ContentError(scene_.file, c.place + "." + field, what);
  }

  // The optional tells "not gathered yet" from "gathered and empty", so a scene without surfaces
  // is searched only once, and then each point tested fails.
  const std::vector<Triangle>& Mesh() {
    if (!mesh_) {
      mesh_.emplace();
      GatherMesh(content_, tree_, Pose{}, 0, *mesh_);
    }
    return *mesh_;
  }

  // Paths are resolved from `node`, the object that holds the component. Fail never returns, which
  // is why `list` can be dereferenced after the first check.
  void Points(int node, const engine::ComponentDesc& c, const char* field) {
    const nlohmann::json* list = c.fields.contains(field) ? &c.fields[field] : nullptr;
    if (list == nullptr || !list->is_array() || list->empty()) {
      Fail(c, field, fmt::format("{} needs at least one point", c.type->name));
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
      const nlohmann::json& entry = (*list)[i];
      if (!entry.is_string()) {
        Fail(c, field, fmt::format("[{}]: names no object", i));
      }
      const std::string path = entry.get<std::string>();
      const int target = tree_.Resolve(node, path);
      if (target < 0) Fail(c, field, fmt::format("[{}]: no object at path \"{}\"", i, path));
      const glm::vec3 at = poses_[static_cast<std::size_t>(target)].position;
      if (!OnMesh(Mesh(), at)) {
        Fail(c, field,
             fmt::format("[{}]: \"{}\" stands off the navigation mesh (at {}, {}, {})", i, path,
                         at.x, at.y, at.z));
      }
    }
  }

  const engine::Content& content_;
  const engine::SceneDesc& scene_;
  // Declared before poses_ because members are initialised in this order and poses_ is computed
  // from tree_.
  const engine::DescTree tree_;
  const std::vector<Pose> poses_;
  std::optional<std::vector<Triangle>> mesh_;
};

}  // namespace

void CheckRoamingScene(const engine::Content& content, const engine::SceneDesc& scene) {
  SceneCheck(content, scene).Run();
}

}  // namespace game
