#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

struct TypeInfo;

// A component as scene data describes it: its type and the field values it sets.
struct ComponentSpec {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  nlohmann::json fields;  // object: field name -> value, already checked against the type
  std::string place;      // where it stands in its file, for error messages
};

// A scene object as scene data describes it.
struct ObjectSpec {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  std::vector<ComponentSpec> components;
  std::vector<ObjectSpec> children;
};

// A named object tree that scenes and components copy into the running scene.
struct ObjectTemplate {
  std::string name;
  std::string file;
  ObjectSpec root;
};

using TemplateRef = std::shared_ptr<const ObjectTemplate>;

}  // namespace engine
