#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/child_list.h"
#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;
struct TypeInfo;

// A scene object: name, tag, layer, local activity, ordered children, a transform and
// components. It is effectively active when it and all its ancestors are active.
class alignas(64) GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name);  // both count as a naming change
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Synchronous: creation and enable steps (or disable steps, children first) of everything
  // whose effective activity changes run inside this call.
  void SetActive(bool value);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject& child(std::size_t index) const { return children_.at(index); }
  // Index of the scene this object belongs to (its root's scene).
  int sceneHandle() const;
  // Names from the root down, separated by '/'.
  std::string Path() const;
  bool IsDescendantOf(const GameObject& ancestor) const;
  bool destroyQueued() const { return destroyQueued_; }

  template <class T>
  T& AddComponent();
  Component& AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const;
  Component* GetComponent(std::string_view typeName) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  // Lookups by type or name skip components queued for destruction; the index-based view below
  // lists every component still attached.
  std::size_t componentCount() const { return components_.size(); }
  Component& component(std::size_t index) const { return *components_.at(index); }

 private:
  friend class Engine;
  friend class ChildList;
  friend class Transform;
  friend class Scene;
  friend struct ObjectBuilder;

  Component& Attach(std::unique_ptr<Component> component, const TypeInfo& type, uint32_t steps);
  // Parents before children, in order; f(T&) returns false to end the walk (then false here).
  template <class T, class F>
  bool VisitChildren(bool includeInactive, F&& f) const;

  // What the frame's physics reads of every collider's object (its engine, layer and the
  // transform's world version) shares the first cache line with what activation walks read
  // first; the object is aligned to a line for that.
  Engine* engine_;  // not owning: the engine outlives its objects
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  int scene_ = -1;                // for roots: the scene that holds them
  GameObject* parent_ = nullptr;  // not owning: the parent owns this object
  int layer_ = 0;
  uint32_t slot_ = 0;  // position in the owning ChildList
  Transform transform_;
  ChildList children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string name_;
  std::string tag_ = "Untagged";
};

inline Engine& Component::engine() const {
  return owner_->engine();
}
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyQueued_ && owner_->activeInHierarchy();
}

template <class T>
T& GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T&>(Attach(std::make_unique<T>(), TypeOf<T>(), StepMaskOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroyQueued_) continue;
    if (auto* t = ComponentCast<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->destroyQueued_) continue;
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T, class F>
bool GameObject::VisitChildren(bool includeInactive, F&& f) const {
  if (!includeInactive && !activeInHierarchy_) return true;
  for (const auto& c : components_) {
    if (c->destroyQueued_) continue;
    if (auto* t = ComponentCast<T>(c.get()); t != nullptr && !f(*t)) return false;
  }
  return children_.ForEachWhile(
      [&](const GameObject& child) { return child.VisitChildren<T>(includeInactive, f); });
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitChildren<T>(includeInactive, [&](T& t) {
    found = &t;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitChildren<T>(includeInactive, [&](T& t) {
    out.push_back(&t);
    return true;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
