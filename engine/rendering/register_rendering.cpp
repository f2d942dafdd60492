/*
 * Makes the rendering components known to a Registry by string name; the camera also exposes its
 * field of view as a named field.
 */
#include "engine/rendering/register_rendering.h"

#include "engine/meta/registry.h"
#include "engine/rendering/camera.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/mesh_renderer.h"

namespace engine {

void RegisterRenderingComponents(Registry& registry) {
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<LineRenderer>("LineRenderer");
  registry.Register<Camera>("Camera").Field("fieldOfView", &Camera::fieldOfView);
}

}  // namespace engine
