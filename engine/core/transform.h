#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>

namespace engine {

class GameObject;
class ChildList;

enum class Space { World, Self };

// Position, rotation and scale of a scene object relative to its parent, with world-space views
// computed through the parent chain. Every scene object has exactly one, owned by value.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    WorldChanged(kPositionStale);
  }
  void SetLocalRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    WorldChanged(kRotationStale);
  }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    WorldChanged(kScaleStale);
  }
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const { return World().position; }
  glm::quat rotation() const { return World().rotation; }
  glm::vec3 lossyScale() const { return World().scale; }
  glm::vec3 eulerAngles() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);
  // Turns to the world rotation `r`, then steps along the new forward by speed * time: the same
  // values as SetRotation(r) followed by SetPosition(position() + forward() * speed * time),
  // with one pass over the parent, and the world values left computed for the next read.
  void TurnAndStep(glm::quat r, float speed, float time);

  glm::vec3 forward() const { return World().rotation * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return World().rotation * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return World().rotation * glm::vec3(0, 1, 0); }

  void Translate(const glm::vec3& delta, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
  void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

  Transform* parent() const;
  std::size_t childCount() const;
  Transform& GetChild(std::size_t index) const;
  // Finds a descendant by a relative path of names separated by '/', inactive ones included.
  Transform* Find(std::string_view path) const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  // This transform's world values, and its descendants', are stale: called by every change of
  // a parent. A transform already stale stops the walk, since everything below a stale
  // transform is stale too.
  void WorldChanged() { WorldChanged(kAllStale); }
  // Counts the times the world values went stale. Equal counts around a stretch of code mean
  // the world position, rotation and scale did not change in it: caches of derived values
  // (collider solids) key on it.
  uint32_t worldVersion() const { return version_; }

 private:
  // Which world values must be computed again. A change of the local position leaves the world
  // rotation and scale as they are, and so on; below a transform with any of them stale, every
  // transform has all of them stale.
  enum : uint8_t {
    kPositionStale = 1,
    kRotationStale = 2,
    kScaleStale = 4,
    kAllStale = 7,
  };
  void WorldChanged(uint8_t parts);

  // The world values, kept from the last read until this transform or one of its ancestors
  // changes: reads between changes walk no parents, and a change elsewhere costs nothing here.
  struct WorldCache {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };
  // Reads between changes stay inline; only a stale cache calls out.
  const WorldCache& World() const { return stale_ == 0 ? cache_ : Refresh(); }
  const WorldCache& Refresh() const;
  ChildList& Siblings() const;

  // The staleness flag and version first: readers that only check them touch one cache line.
  mutable uint8_t stale_ = kAllStale;  // the parts of the cache to compute before a read
  uint32_t version_ = 0;
  GameObject* owner_;  // not owning: the transform lives inside its owner
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable WorldCache cache_;
};

}  // namespace engine
