#pragma once

#include <memory>
#include <vector>

#include "engine/meta/object_desc.h"

namespace engine {

class Engine;
class GameObject;
class Scene;
struct SceneDesc;

// Creates objects from scene data without running any step.
struct ObjectBuilder {
  static std::unique_ptr<GameObject> CreateTree(Engine& engine, const ObjectDesc& desc,
                                                std::vector<GameObject*>& live);
  static void PlaceRoot(GameObject& root, Scene& scene);
};

// Reads once, into each component's setters, the checked field values that need nothing of the
// scene being built; builds then copy them. Call it after the data was checked.
void PrepareFieldValues(ObjectDesc& desc);

// Creates the objects of a scene from its checked data: every object and component first, then
// the field values (so references can point anywhere in the scene), then activation of the
// active roots (creation and enable steps, in scene order).
void BuildScene(Engine& engine, const SceneDesc& desc, Scene& scene);

// A copy of an object template under `parent` (null: a root of the active scene).
GameObject& InstantiateTemplate(Engine& engine, const ObjectTemplate& tpl, GameObject* parent);

}  // namespace engine
