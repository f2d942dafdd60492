/*
 * Turns the engine's objects into instanced primitive draws, for the main view and for a map seen
 * from above. Draw and DrawMap each build a view-projection matrix and hand it to DrawScene, which
 * refreshes the cached object list through Collect, then draws navigation surfaces, primitives and
 * lines in that order. Transforms are read anew for the primitives in each scene, while the choice
 * of shape, colour and size is kept until the engine's version counters change. All of it needs a
 * current OpenGL context, from construction to destruction.
 */
#include "view/world_renderer.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <iostream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/rendering/camera.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/mesh_renderer.h"
#include "view/primitive_meshes.h"

namespace view {

namespace {

// The engine's axes are left-handed (Z forward); OpenGL's are right-handed. Every world point
// goes through this mirror on its way to the screen.
const glm::mat4 kMirror = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));

// Clip distances of the camera view in world units; DrawMap has its own pair.
constexpr float kNear = 0.1f;
constexpr float kFar = 2000.0f;

// World positions stay in the engine's left-handed space here, because the mirror is already part
// of viewProjection. That is why vWorld can be compared with an eye position that was not
// mirrored.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 colour;
uniform mat4 viewProjection;
out vec3 vNormal;
out vec4 vColour;
out vec3 vWorld;
void main() {
  vec4 world = model * vec4(position, 1.0);
  vNormal = normalize(mat3(model) * normal);
  vColour = colour;
  vWorld = world.xyz;
  gl_Position = viewProjection * world;
}
)";

// The absolute value lights both sides of a face alike, so winding and normal direction don't
// matter. With ambient 0.3, white light and a diffuse of 0.5, the colour is scaled by 0.3 + 0.7 *
// 0.5 = 0.65. With a fog range of 50 to 150, a fragment 100 away is half fog; the two ends must
// differ, as their difference is the divisor.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColour;
in vec3 vWorld;
uniform vec3 eye;
uniform vec3 lightDirection;
uniform vec3 lightColour;
uniform float ambient;
uniform vec3 fogColour;
uniform vec2 fogRange;
out vec4 fragment;
void main() {
  float diffuse = abs(dot(normalize(vNormal), -lightDirection));
  vec3 lit = vColour.rgb * (ambient + (1.0 - ambient) * diffuse * lightColour);
  // Per fragment: large triangles (the ground) must not blend their corners' distances.
  float fog = clamp((length(vWorld - eye) - fogRange.x) / (fogRange.y - fogRange.x), 0.0, 1.0);
  fragment = vec4(mix(lit, fogColour, fog), vColour.a);
}
)";

const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
uniform mat4 viewProjection;
void main() { gl_Position = viewProjection * vec4(position, 1.0); }
)";

const char* kLineFragment = R"(#version 330 core
uniform vec4 colour;
out vec4 fragment;
void main() { fragment = colour; }
)";

// Must agree with the attribute offsets set in the constructor and with the order in which
// DrawScene appends its floats.
constexpr int kInstanceFloats = 20;  // a 4x4 model matrix, then the colour

// The look rule for an object: the first that matches.
const Look* FindLook(const Looks& looks, const engine::GameObject& o) {
  // The order of the rules is their priority, so a specific rule has to stand before a general
  // one. The result points into looks.objects and is valid only while that list is unchanged.
  for (const Look& look : looks.objects) {
    switch (look.by) {
      case Look::By::Name:
        if (o.name() == look.value) return &look;
        break;
      case Look::By::Tag:
        if (o.tag() == look.value) return &look;
        break;
      case Look::By::Component:
        if (o.GetComponent(look.value) != nullptr) return &look;
        break;
      // A path rule matches any part of the path: "Gate" matches "Level/Gate/Door" and also
      // "Level/Gateway".
      case Look::By::Path:
        if (o.Path().find(look.value) != std::string::npos) return &look;
        break;
    }
  }
  return nullptr;
}

// The collider's shape as a primitive, its size and centre; false without a collider.
bool FromCollider(const engine::GameObject& o, Primitive& primitive, glm::vec3& size,
                  glm::vec3& offset, glm::mat4& axis) {
  // A box wins over a sphere, and a sphere over a capsule, when an object has several. The outputs
  // are left as they were when none is found, and axis is written only for some capsules, so the
  // caller must pass in usable defaults.
  if (const auto* box = o.GetComponent<engine::BoxCollider>()) {
    primitive = Primitive::Box;
    size = box->size;
    offset = box->center;
    return true;
  }
  if (const auto* sphere = o.GetComponent<engine::SphereCollider>()) {
    primitive = Primitive::Sphere;
    size = glm::vec3(sphere->radius * 2.0f);
    offset = sphere->center;
    return true;
  }
  if (const auto* capsule = o.GetComponent<engine::CapsuleCollider>()) {
    primitive = Primitive::Capsule;
    // A capsule can't be shorter than its own diameter: radius 0.5 with height 0.6 gives a height
    // of 1.0.
    size = glm::vec3(capsule->radius * 2.0f, std::max(capsule->height, capsule->radius * 2.0f),
                     capsule->radius * 2.0f);
    offset = capsule->center;
    // The unrotated capsule stands along Y. A quarter turn about Z lays it along X, and one about
    // X lays it along Z.
    if (capsule->direction == 0) {
      axis = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
    } else if (capsule->direction == 2) {
      axis = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    }
    return true;
  }
  return false;
}

// Applied to a point from right to left: scale, then rotation, then translation.
glm::mat4 ObjectMatrix(const engine::Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) *
         glm::scale(glm::mat4(1.0f), t.lossyScale());
}

// Calls f on a parent before its children. An inactive object ends the walk for its whole subtree.
void Visit(engine::GameObject& o, const std::function<void(engine::GameObject&)>& f) {
  if (!o.activeInHierarchy()) return;
  f(o);
  for (std::size_t i = 0; i < o.childCount(); ++i) Visit(o.child(i), f);
}

}  // namespace

// Keeps a reference to looks, which must outlive the renderer. The shader programs and buffers
// need a current OpenGL context here.
WorldRenderer::WorldRenderer(const Looks& looks)
    : looks_(looks), program_(kVertex, kFragment), lineProgram_(kLineVertex, kLineFragment) {
  for (std::size_t p = 0; p < kPrimitiveCount; ++p) {
    const std::vector<MeshVertex> mesh = UnitMesh(static_cast<Primitive>(p));
    // An empty mesh leaves the batch's vao at 0, the mark by which DrawScene and the destructor
    // skip it.
    if (mesh.empty()) continue;
    Batch& b = batches_[p];
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.mesh);
    glGenBuffers(1, &b.instances);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.mesh);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.size() * sizeof(MeshVertex)),
                 mesh.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ARRAY_BUFFER, b.instances);
    // A mat4 attribute takes four locations, one per column, so the matrix fills 2 to 5 and the
    // colour takes 6. Their byte offsets are 0, 16, 32, 48 and 64 in an 80-byte instance. The
    // divisor of 1 moves them on once per instance instead of once per vertex.
    for (int c = 0; c < 5; ++c) {
      const GLuint loc = static_cast<GLuint>(2 + c);
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(
          loc, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
          reinterpret_cast<void*>(static_cast<std::size_t>(c) * 4 * sizeof(float)));
      glVertexAttribDivisor(loc, 1);
    }
    b.vertices = static_cast<GLsizei>(mesh.size());
  }
  glGenVertexArrays(1, &navVao_);
  glGenBuffers(1, &navVbo_);
  glBindVertexArray(navVao_);
  glBindBuffer(GL_ARRAY_BUFFER, navVbo_);
  glEnableVertexAttribArray(0);
  // A navigation vertex is 10 floats: position, normal, then colour, at byte offsets 0, 12 and 24.
  // DrawNavMesh writes them in this order.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 10 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 10 * sizeof(float),
                        reinterpret_cast<void*>(3 * sizeof(float)));
  // One identity model matrix and a colour per vertex, as constant attributes.
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, 10 * sizeof(float),
                        reinterpret_cast<void*>(6 * sizeof(float)));
  // With these arrays off, the shader reads the constant values that DrawScene sets just before
  // the draw.
  for (int c = 0; c < 4; ++c) {
    glDisableVertexAttribArray(static_cast<GLuint>(2 + c));
  }
  glGenVertexArrays(1, &lineVao_);
  glGenBuffers(1, &lineVbo_);
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  glBindVertexArray(0);
}

// The context that made these objects must still be current, so the renderer has to be destroyed
// before the window.
WorldRenderer::~WorldRenderer() {
  for (Batch& b : batches_) {
    if (b.vao == 0) continue;
    glDeleteBuffers(1, &b.mesh);
    glDeleteBuffers(1, &b.instances);
    glDeleteVertexArrays(1, &b.vao);
  }
  glDeleteBuffers(1, &navVbo_);
  glDeleteVertexArrays(1, &navVao_);
  glDeleteBuffers(1, &lineVbo_);
  glDeleteVertexArrays(1, &lineVao_);
}

void WorldRenderer::Collect(engine::Engine& engine) {
  // The list is rebuilt if any counter differs, since a look can depend on components, activity,
  // names and paths. The engine is compared by address only, so a new engine at a reused address
  // relies on Forget having been called.
  if (collectedFor_ == &engine && structure_ == engine.structureVersion() &&
      activity_ == engine.activityVersion() && naming_ == engine.namingVersion()) {
    return;
  }
  collectedFor_ = &engine;
  structure_ = engine.structureVersion();
  activity_ = engine.activityVersion();
  naming_ = engine.namingVersion();
  drawn_.clear();
  for (engine::GameObject* root : engine.Roots()) {
    Visit(*root, [&](engine::GameObject& o) {
      const engine::MeshRenderer* renderer = o.GetComponent<engine::MeshRenderer>();
      const bool rendered = renderer != nullptr && renderer->enabled();
      const Look* look = FindLook(looks_, o);
      // Either reason is enough: an object with a matching look is drawn even when its renderer is
      // disabled or absent.
      if (!rendered && look == nullptr) return;
      Drawn d;
      d.object = engine::Handle<engine::GameObject>(&o);
      d.colour = look != nullptr ? look->colour : looks_.rendererColour;
      glm::vec3 size(1.0f), offset(0.0f);
      Primitive prim = Primitive::Box;
      const bool collider = FromCollider(o, prim, size, offset, d.axis);
      // A look's primitive replaces the collider's shape but keeps the collider's size. Without a
      // collider the size stays 1 on each axis.
      if (look != nullptr && look->primitive) {
        prim = *look->primitive;
        if (!look->size && !collider) size = glm::vec3(1.0f);
      } else if (!collider) {
        const std::string path = o.Path();
        // insert reports true only for a new path, so the message appears once per path. Forget
        // doesn't clear this set, so that holds across engines too.
        if (skipped_.insert(path).second) {
          std::cerr << "onslaught window: " << path
                    << " has a renderer but neither a look in looks.json nor a collider; not "
                       "drawn\n";
        }
        return;
      }
      // A look's size replaces the collider's size and also drops the capsule rotation, so its
      // three numbers apply along the object's own axes.
      if (look != nullptr && look->size)
        size = {(*look->size)[0], (*look->size)[1], (*look->size)[2]};
      if (look != nullptr && look->size) d.axis = glm::mat4(1.0f);
      // The look's offset adds to the collider's centre instead of replacing it: a centre 1 up and
      // an offset of 0.5 up give 1.5.
      if (look != nullptr) offset += glm::vec3(look->offset[0], look->offset[1], look->offset[2]);
      d.primitive = prim;
      d.size = size;
      d.offset = offset;
      drawn_.push_back(d);
    });
  }
}

void WorldRenderer::DrawNavMesh(engine::Engine& engine) {
  // Both counters go into one key. A plain sum would be 8 for the pairs (3, 5) and (4, 4) alike;
  // the multiplier tells such pairs apart. Forget resets the key so that the next call rebuilds.
  if (navStructure_ != engine.structureVersion() + engine.activityVersion() * 0x9E3779B9ULL) {
    navStructure_ = engine.structureVersion() + engine.activityVersion() * 0x9E3779B9ULL;
    scratch_.clear();
    for (const Drawn& d : drawn_) {
      if (d.primitive != Primitive::NavMesh) continue;
      const engine::GameObject* o = d.object.Get();
      if (o == nullptr) continue;
      const auto* surface = o->GetComponent<engine::NavMeshSurface>();
      if (surface == nullptr) continue;
      const glm::mat4 m = ObjectMatrix(o->transform());
      const auto& v = surface->vertices;
      const auto& t = surface->triangles;
      // Takes whole triples only: 7 indices make two triangles and the last index is ignored. A
      // triangle with an index outside the vertex list is dropped below, and the others are kept.
      for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        std::array<glm::vec3, 3> p{};
        bool ok = true;
        for (std::size_t k = 0; k < 3; ++k) {
          const int index = t[i + k];
          if (index < 0 || static_cast<std::size_t>(index) >= v.size()) {
            ok = false;
            break;
          }
          // Vertices are stored in world space, with the transform the object has at the time of
          // the rebuild.
          p[k] = glm::vec3(m * glm::vec4(v[static_cast<std::size_t>(index)] + d.offset, 1.0f));
        }
        if (!ok) continue;
        // The tiny upward term keeps a triangle without area from normalising a zero vector, which
        // would give NaN. Such a triangle gets the normal (0, 1, 0).
        const glm::vec3 n =
            glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]) + glm::vec3(0, 1e-6f, 0));
        for (const glm::vec3& q : p) {
          scratch_.insert(scratch_.end(), {q.x, q.y, q.z, n.x, n.y, n.z, d.colour.r, d.colour.g,
                                           d.colour.b, d.colour.a});
        }
      }
    }
    glBindBuffer(GL_ARRAY_BUFFER, navVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                 scratch_.data(), GL_STATIC_DRAW);
    // Two triangles give 60 floats and so 6 vertices. Without surfaces the count is 0, and
    // DrawScene leaves the draw out.
    navVertices_ = static_cast<GLsizei>(scratch_.size() / 10);
  }
}

void WorldRenderer::DrawLines(engine::Engine& engine, const glm::mat4& viewProjection,
                              DrawStats& stats) {
  // The buffer is shared with DrawNavMesh, which is fine because the surfaces have been uploaded
  // by then and aren't read from here again.
  scratch_.clear();
  for (engine::LineRenderer* line : engine.FindObjectsOfType<engine::LineRenderer>()) {
    if (!line->isActiveAndEnabled()) continue;
    const auto& points = line->positions();
    // GL_LINES takes separate pairs, so inner points are written twice: 4 points make 3 segments
    // and 6 vertices. A line with fewer than two points adds nothing. The 0.3 raises lines above
    // surfaces at the same height, which could otherwise hide them.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      for (const glm::vec3& p : {points[i], points[i + 1]}) {
        scratch_.insert(scratch_.end(), {p.x, p.y + 0.3f, p.z});
      }
    }
  }
  if (scratch_.empty()) return;
  glUseProgram(lineProgram_.id());
  glUniformMatrix4fv(lineProgram_.Uniform("viewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  glUniform4f(lineProgram_.Uniform("colour"), 1.0f, 0.85f, 0.1f, 1.0f);
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
               scratch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(scratch_.size() / 3));
  ++stats.drawCalls;
}

void WorldRenderer::Draw(engine::Engine& engine, int width, int height, DrawStats& stats) {
  engine::Engine::Scope scope(engine);
  glViewport(0, 0, width, height);
  glClearColor(looks_.sky.r, looks_.sky.g, looks_.sky.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) {
    // No camera tagged as the main one: the first enabled camera looks (a first-person body's).
    for (const engine::Camera* c : engine.FindObjectsOfType<engine::Camera>()) {
      if (c->isActiveAndEnabled()) {
        camera = c;
        break;
      }
    }
  }
  if (camera == nullptr) return;  // menus: the sky colour behind the UI
  // Camera position and axes are mirrored for lookAt, and the trailing kMirror does the same to
  // each world point. For a camera at the origin facing +Z, the point (0, 0, 5) becomes (0, 0,
  // -5), which lies ahead in OpenGL's view space.
  const engine::Transform& ct = camera->transform();
  const glm::vec3 eye = kMirror * glm::vec4(ct.position(), 1.0f);
  const glm::vec3 forward = kMirror * glm::vec4(ct.forward(), 0.0f);
  const glm::vec3 up = kMirror * glm::vec4(ct.up(), 0.0f);
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  // The clamp keeps the field of view off 0 and 180 degrees, where the projection breaks down. The
  // height of at least 1 above avoids a division by zero.
  const glm::mat4 projection = glm::perspective(
      glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)), aspect, kNear, kFar);
  // Kept for Project and viewProjection(). DrawMap uses a local matrix instead, so drawing the map
  // doesn't disturb them.
  viewProjection_ = projection * glm::lookAt(eye, eye + forward, up) * kMirror;
  DrawScene(engine, viewProjection_, ct.position(), looks_.fogStart, looks_.fogEnd, stats);
}

void WorldRenderer::DrawMap(engine::Engine& engine, const Box2& rect, int height,
                            const glm::vec3& centre, float headingDegrees, float across,
                            DrawStats& stats) {
  engine::Engine::Scope scope(engine);
  const GLint x = static_cast<GLint>(rect.x);
  // OpenGL counts from the bottom: in a window 720 tall, a rectangle at y 20 and 200 high starts
  // at 500.
  const GLint y = static_cast<GLint>(static_cast<float>(height) - rect.y - rect.h);
  const auto w = static_cast<GLsizei>(rect.w), h = static_cast<GLsizei>(rect.h);
  // Returns before the scissor test is switched on, so an empty rectangle changes no OpenGL state.
  if (w <= 0 || h <= 0) return;
  // glClear ignores the viewport but obeys the scissor, so without it the clears below would wipe
  // the whole window.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glViewport(x, y, w, h);
  glClearColor(looks_.fog.r * 0.6f, looks_.fog.g * 0.6f, looks_.fog.b * 0.6f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // From high above, looking down, the map's top along the tracked heading.
  const float half = across / 2;
  const float aspect = rect.w / std::max(rect.h, 1.0f);
  const float heading = glm::radians(headingDegrees);
  // Heading 0 puts +Z at the top of the map and heading 90 puts +X there. The vector is
  // horizontal, so it's never parallel to the downward view, which lookAt couldn't handle.
  const glm::vec3 ahead(std::sin(heading), 0.0f, std::cos(heading));
  const glm::vec3 eye = kMirror * glm::vec4(centre + glm::vec3(0, 1000, 0), 1.0f);
  const glm::vec3 up = kMirror * glm::vec4(ahead, 0.0f);
  // With the eye 1000 above the centre, the clip range of 1 to 2000 covers heights from 999 above
  // the centre to 1000 below it.
  const glm::mat4 vp = glm::ortho(-half * aspect, half * aspect, -half, half, 1.0f, 2000.0f) *
                       glm::lookAt(eye, eye + glm::vec3(0, -1, 0), up) * kMirror;
  // Fog would begin a million units away, so the map, seen from about 1000, shows none.
  DrawScene(engine, vp, centre + glm::vec3(0, 1000, 0), 1e6f, 2e6f, stats);
  // Later drawing reaches the whole window again, but the viewport stays on the map's rectangle
  // until someone sets it.
  glDisable(GL_SCISSOR_TEST);
}

void WorldRenderer::DrawScene(engine::Engine& engine, const glm::mat4& viewProjection,
                              const glm::vec3& eye, float fogStart, float fogEnd,
                              DrawStats& stats) {
  // Culling is off because the mirror reverses the winding of triangles, as does a negative object
  // scale.
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // Must come before DrawNavMesh, which picks its surfaces from the same list.
  Collect(engine);
  std::array<std::vector<float>, kPrimitiveCount> data;
  for (const Drawn& d : drawn_) {
    if (d.primitive == Primitive::NavMesh) continue;
    const engine::GameObject* o = d.object.Get();
    // The list holds handles, so an object that no longer resolves is passed over.
    if (o == nullptr) continue;
    // The offset is applied after the size but before the object's own scale. A mesh point at
    // height 0.5 with size 2 and offset 1 comes to 2, and an object scale of 3 then makes it 6.
    const glm::mat4 m = ObjectMatrix(o->transform()) * glm::translate(glm::mat4(1.0f), d.offset) *
                        d.axis * glm::scale(glm::mat4(1.0f), d.size);
    std::vector<float>& out = data[static_cast<std::size_t>(d.primitive)];
    const float* p = glm::value_ptr(m);
    out.insert(out.end(), p, p + 16);
    out.insert(out.end(), {d.colour.r, d.colour.g, d.colour.b, d.colour.a});
  }
  glUseProgram(program_.id());
  glUniformMatrix4fv(program_.Uniform("viewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  glUniform3fv(program_.Uniform("eye"), 1, glm::value_ptr(eye));
  const glm::vec3 light = glm::normalize(
      glm::vec3(looks_.lightDirection[0], looks_.lightDirection[1], looks_.lightDirection[2]));
  glUniform3fv(program_.Uniform("lightDirection"), 1, glm::value_ptr(light));
  glUniform3f(program_.Uniform("lightColour"), looks_.lightColour.r, looks_.lightColour.g,
              looks_.lightColour.b);
  glUniform1f(program_.Uniform("ambient"), looks_.ambient);
  glUniform3f(program_.Uniform("fogColour"), looks_.fog.r, looks_.fog.g, looks_.fog.b);
  glUniform2f(program_.Uniform("fogRange"), fogStart, fogEnd);

  // The navigation surfaces first (the ground under everything).
  DrawNavMesh(engine);
  if (navVertices_ > 0) {
    glBindVertexArray(navVao_);
    // Surfaces are in world space already: an identity model matrix.
    glVertexAttrib4f(2, 1, 0, 0, 0);
    // Columns of the matrix, one per location. These values belong to the context and not to the
    // vertex array, so they are set again before each draw.
    glVertexAttrib4f(3, 0, 1, 0, 0);
    glVertexAttrib4f(4, 0, 0, 1, 0);
    glVertexAttrib4f(5, 0, 0, 0, 1);
    glDrawArrays(GL_TRIANGLES, 0, navVertices_);
    ++stats.drawCalls;
  }
  for (std::size_t p = 0; p < kPrimitiveCount; ++p) {
    const std::vector<float>& d = data[p];
    Batch& b = batches_[p];
    if (d.empty() || b.vao == 0) continue;
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.instances);
    const std::size_t count = d.size() / kInstanceFloats;
    // Doubling leaves room to grow: 10 instances reserve 20, and the storage is reused until more
    // than 20 are needed. The attribute pointers stay valid because the buffer object is the same.
    if (count > b.capacity) {
      b.capacity = count * 2;
      glBufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(b.capacity * kInstanceFloats * sizeof(float)), nullptr,
                   GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(d.size() * sizeof(float)),
                    d.data());
    glDrawArraysInstanced(GL_TRIANGLES, 0, b.vertices, static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.objects += static_cast<int>(count);
  }
  DrawLines(engine, viewProjection, stats);
  glBindVertexArray(0);
  // Whatever is drawn next starts without depth testing, so it isn't hidden by the scene.
  glDisable(GL_DEPTH_TEST);
}

bool WorldRenderer::Project(const glm::vec3& world, int width, int height, glm::vec2& pixel) const {
  const glm::vec4 clip = viewProjection_ * glm::vec4(world, 1.0f);
  // At or behind the eye plane the division would fail or flip the point, so pixel is left
  // untouched.
  if (clip.w <= 0.0f) return false;
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // Maps -1..1 to pixels and turns Y over: in 1280 by 720, (0, 0) lands on (640, 360) and a y of 1
  // on row 0. A point outside the view but in front of the camera still returns true, with a pixel
  // beyond the window's edges.
  pixel = {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width),
           (1.0f - (ndc.y * 0.5f + 0.5f)) * static_cast<float>(height)};
  return true;
}

}  // namespace view
