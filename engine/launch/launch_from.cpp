#include "engine/launch/launch_from.h"

#include <stdexcept>
#include <utility>

#include "engine/animation/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/content/content.h"
#include "engine/content/scene_builder.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/navigation/nav_mesh_world.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Scenes and templates of a Content, built by the scene builder.
class ContentScenes final : public ContentBuilder {
 public:
  explicit ContentScenes(std::shared_ptr<const Content> content) : content_(std::move(content)) {}

  int sceneCount() const override { return static_cast<int>(content_->sceneCount()); }
  int BuildIndexOf(std::string_view name) const override { return content_->BuildIndexOf(name); }
  const std::string& SceneName(int buildIndex) const override { return Spec(buildIndex).name; }
  void BuildScene(Engine& engine, int buildIndex, Scene& scene) const override {
    // The qualifier is required: inside the class, plain BuildScene would name this member and
    // hide the free function.
    engine::BuildScene(engine, Spec(buildIndex), scene);
  }
  GameObject& Instantiate(Engine& engine, const ObjectTemplate& tpl,
                          GameObject* parent) const override {
    return InstantiateTemplate(engine, tpl, parent);
  }

 private:
  const SceneDesc& Spec(int buildIndex) const {
    return content_->scene(static_cast<std::size_t>(buildIndex));
  }

  std::shared_ptr<const Content> content_;
};

// The engine's own frame systems, made in this order; the frame points fix when each runs.
void MakeFrameSystems(Engine& engine) {
  engine.State<InputSystem>();
  engine.State<UiSystem>();
  engine.State<NavMeshWorld>();
  engine.State<PhysicsWorld>();
  engine.State<AnimationSystem>();
  engine.State<AudioSystem>();
}

}  // namespace

LaunchParts LaunchFrom(std::shared_ptr<const Content> content) {
  if (!content) throw std::invalid_argument("an engine needs content");
  LaunchParts parts;
  // Aliasing constructor: the pointer is to the resources inside the content, but it owns the
  // whole content, so the resources cannot outlive what holds them.
  parts.resources = std::shared_ptr<const Resources>(content, &content->resources());
  parts.builder = std::make_unique<ContentScenes>(content);
  // Moved last, since the lines above still read `content`; after this it is null.
  parts.content = std::move(content);
  // Each call makes a separate in-memory store.
  parts.makePrefs = [] { return std::shared_ptr<PreferencesStore>(PreferencesStore::InMemory()); };
  parts.compose = MakeFrameSystems;
  return parts;
}

}  // namespace engine
