#pragma once

#include <string>
#include <string_view>

namespace engine {

class Engine;
class GameObject;
class Scene;
struct ObjectTemplate;

// What the engine builds from the launch's content: the scenes of the build list and copies of
// object templates. The content's own folder provides it (engine/content/content_scenes.h).
class ContentBuilder {
 public:
  virtual ~ContentBuilder() = default;

  virtual int sceneCount() const = 0;
  // -1 when the build has no scene of that name.
  virtual int BuildIndexOf(std::string_view name) const = 0;
  // The name of a scene in the build; `buildIndex` is below sceneCount().
  virtual const std::string& SceneName(int buildIndex) const = 0;
  // Creates the objects of a scene of the build in `scene`, then activates its active roots.
  virtual void BuildScene(Engine& engine, int buildIndex, Scene& scene) const = 0;
  // A copy of a template under `parent` (null: a root of the active scene).
  virtual GameObject& Instantiate(Engine& engine, const ObjectTemplate& tpl,
                                  GameObject* parent) const = 0;
};

}  // namespace engine
