#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "view/batch2d.h"
#include "view/gl_program.h"
#include "view/looks.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace view {

// Figures of the latest drawn frame.
struct DrawStats {
  int drawCalls = 0;
  int objects = 0;  // instances drawn
};

// Draws the scene as grey boxes: every active object a look rule of looks.json matches, and
// every one with an enabled MeshRenderer, as its primitive in its colour; one instanced draw per
// primitive, one for the navigation surfaces, one for the line renderers. One directional light
// with ambient, distance fog to the sky colour; the view is the engine's main camera with its
// field of view and the window's aspect. Reads the engine, changes nothing in it.
class WorldRenderer {
 public:
  explicit WorldRenderer(const Looks& looks);
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Draws into the bound framebuffer of `width` x `height` pixels. Adds its draw calls to
  // `stats`.
  void Draw(engine::Engine& engine, int width, int height, DrawStats& stats);
  // The minimap: the scene from high above into `rect` (window pixels, origin top-left, of a
  // window `height` tall), centred on `centre`, its top along `headingDegrees`, `across` world
  // units from side to side.
  void DrawMap(engine::Engine& engine, const Box2& rect, int height, const glm::vec3& centre,
               float headingDegrees, float across, DrawStats& stats);
  // Forgets what it kept of the objects: before drawing another engine (the next launch).
  void Forget() {
    collectedFor_ = nullptr;
    drawn_.clear();
    navStructure_ = ~uint64_t{0};
  }
  // The view-projection matrix of the latest frame (engine world space to clip space).
  const glm::mat4& viewProjection() const { return viewProjection_; }
  // Where an engine world point lands on the latest frame, in window pixels from the top-left;
  // nothing when it lies behind the camera.
  bool Project(const glm::vec3& world, int width, int height, glm::vec2& pixel) const;

  // Objects that have a renderer but neither a look nor a collider, by path: each is logged
  // once to stderr and skipped.
  const std::set<std::string>& skipped() const { return skipped_; }

 private:
  struct Drawn {
    engine::Handle<engine::GameObject> object;
    Primitive primitive = Primitive::Box;
    Colour colour;
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};
    glm::mat4 axis{1.0f};  // turns the unit mesh (a capsule collider along X or Z)
  };
  struct Batch {
    GLuint vao = 0;
    GLuint mesh = 0;
    GLuint instances = 0;
    GLsizei vertices = 0;
    std::size_t capacity = 0;
  };

  void Collect(engine::Engine& engine);
  void DrawNavMesh(engine::Engine& engine);
  void DrawScene(engine::Engine& engine, const glm::mat4& viewProjection, const glm::vec3& eye,
                 float fogStart, float fogEnd, DrawStats& stats);
  void DrawLines(engine::Engine& engine, const glm::mat4& viewProjection, DrawStats& stats);

  const Looks& looks_;
  GlProgram program_;
  GlProgram lineProgram_;
  std::array<Batch, kPrimitiveCount> batches_;
  // What Collect() found, kept while the engine's structure, activity and names stand.
  std::vector<Drawn> drawn_;
  uint64_t structure_ = 0, activity_ = 0, naming_ = 0;
  const void* collectedFor_ = nullptr;
  // The navigation surfaces as one triangle list, made again when the structure changes.
  GLuint navVao_ = 0, navVbo_ = 0;
  GLsizei navVertices_ = 0;
  uint64_t navStructure_ = ~uint64_t{0};
  GLuint lineVao_ = 0, lineVbo_ = 0;
  std::vector<float> scratch_;
  glm::mat4 viewProjection_{1.0f};
  std::set<std::string> skipped_;
};

}  // namespace view
