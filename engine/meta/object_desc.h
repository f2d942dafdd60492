#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Component;
struct TypeInfo;
struct FieldInfo;
class DescTree;

// A component as scene data describes it: its type and the field values it sets.
struct ComponentDesc {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  nlohmann::json fields;  // object: field name -> value, already checked against the type
  // The type's entry for each member of `fields`, in the same order, found once when the data is
  // read so that building objects looks up no field by name.
  std::vector<const FieldInfo*> fieldInfos;
  // For each member of `fields`, in the same order: the setter holding its value, read once the
  // data was checked (engine::PrepareFieldValues), or empty where a build reads the value itself.
  std::vector<std::function<void(Component&)>> setters;
  std::string place;  // where it stands in its file, for error messages
};

// A scene object as scene data describes it.
struct ObjectDesc {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
};

// A named object tree that scenes and components copy into the running scene.
struct ObjectTemplate {
  ObjectTemplate() = default;
  // Not copied: `tree` points into this template's own `root`.
  ObjectTemplate(const ObjectTemplate&) = delete;
  ObjectTemplate& operator=(const ObjectTemplate&) = delete;

  std::string name;
  std::string file;
  ObjectDesc root;
  // The flat view of `root`, made once the template is read (engine/content/desc_tree.h).
  std::shared_ptr<const DescTree> tree;
};

using TemplateRef = std::shared_ptr<const ObjectTemplate>;

}  // namespace engine
