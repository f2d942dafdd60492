#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/engine_fixture.h"
#include "engine/math/quat.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/nav_mesh_world.h"
#include "engine/navigation/register_navigation.h"

namespace navtest {

// A square of the ground grid: x from 2*i to 2*i + 2, z from 2*j to 2*j + 2.
using Cell = std::pair<int, int>;

// An engine with an empty scene and helpers that lay out walkable grid squares.
class NavigationFixture : public enginetest::EngineFixture {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterNavigationComponents(engine::Registry::Global());
    StartEmpty();
  }

  engine::NavMeshWorld& world() { return engine().State<engine::NavMeshWorld>(); }

  // One surface holding the given squares (sharing their corner vertices), on an object placed
  // at `position` turned by `rotation`; the vertices are given in its local space so that the
  // squares land on the world grid.
  engine::NavMeshSurface& Ground(const std::vector<Cell>& cells,
                                 const engine::Vector3& position = {0, 0, 0},
                                 const engine::Quaternion& rotation = engine::Quat::identity) {
    engine::GameObject& o = engine().CreateObject("Ground" + std::to_string(++grounds_));
    o.SetActive(false);  // the geometry goes in before the surface joins
    o.transform().SetPositionAndRotation(position, rotation);
    auto& s = o.AddComponent<engine::NavMeshSurface>();
    std::map<std::pair<int, int>, int> index;
    auto vertex = [&](int x, int z) {
      auto [it, fresh] = index.emplace(std::pair{x, z}, static_cast<int>(s.vertices.size()));
      if (fresh) {
        s.vertices.push_back(o.transform().InverseTransformPoint(
            engine::Vector3(2.0f * static_cast<float>(x), 0.0f, 2.0f * static_cast<float>(z))));
      }
      return it->second;
    };
    for (auto [i, j] : cells) {
      const int a = vertex(i, j), b = vertex(i + 1, j), c = vertex(i + 1, j + 1),
                d = vertex(i, j + 1);
      s.triangles.insert(s.triangles.end(), {a, b, c, a, c, d});
    }
    o.SetActive(true);
    return s;
  }

  engine::NavMeshAgent& Agent(const engine::Vector3& at) {
    engine::GameObject& o = engine().CreateObject("Agent");
    o.transform().SetPosition(at);
    return o.AddComponent<engine::NavMeshAgent>();
  }

 private:
  int grounds_ = 0;
};

// An L: a row of three squares along X and a column of three along Z sharing the corner one.
inline const std::vector<Cell> kL = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}};
// A U: the L plus a column on the far side.
inline const std::vector<Cell> kU = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}, {2, 1}, {2, 2}};

}  // namespace navtest
