/*
 * Implements a game object as a node in a scene tree that owns its children and components and
 * reports its changes to the engine. Edits store the new state first, then bump the engine counter
 * that cached lookups compare, and only then let the engine react, so whatever it calls sees the
 * finished change.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/type_info.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), transform_(*this), name_(std::move(name)) {
  engine.RegisterObject(*this);
}

GameObject::~GameObject() {
  // Children and components go first so nothing refers to a half-destroyed parent.
  children_.Clear();
  components_.clear();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  engine_->NoteActivityChange();
  if (engine_->trace().enabled("active")) {
    engine_->trace().Record("active", {{"path", Path()}, {"value", value}});
  }
  // A root counts as having an active parent once it has a scene, that is, when scene_ is not -1.
  // Otherwise only the flag changes here.
  const bool parentActive = parent_ == nullptr ? scene_ != -1 : parent_->activeInHierarchy_;
  if (!parentActive) return;
  if (value) {
    engine_->OnBecameActive(*this);
  } else {
    engine_->OnBecameInactive(*this);
  }
}

void GameObject::SetName(std::string name) {
  name_ = std::move(name);
  engine_->NoteNamingChange();
}

void GameObject::SetTag(std::string tag) {
  tag_ = std::move(tag);
  engine_->NoteNamingChange();
}

int GameObject::sceneHandle() const {
  // Only the root's scene_ is read, so the answer follows the object when its tree moves.
  const GameObject* o = this;
  while (o->parent_ != nullptr) o = o->parent_;
  return o->scene_;
}

// Root "A" with child "B" and grandchild "C" gives "A/B/C".
std::string GameObject::Path() const {
  if (parent_ == nullptr) return name_;
  return parent_->Path() + "/" + name_;
}

// An object counts as its own descendant.
bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

Component& GameObject::AddComponent(const TypeInfo& type) {
  return Attach(type.create(), type, type.steps);
}

Component& GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo& type,
                              uint32_t steps) {
  // Taken before the move below; it stays valid because the vector holds pointers.
  Component& c = *component;
  c.owner_ = this;
  c.transform_ = &transform_;
  c.type_ = &type;
  c.typeIndex_ = type.index;
  c.steps_ = steps;
  engine_->RegisterObject(c);
  components_.push_back(std::move(component));
  engine_->NoteStructureChange();
  if (activeInHierarchy_) engine_->OnComponentEnabledChanged(c);
  return c;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_) {
    // Components queued for destruction are still listed but no longer found; the earliest
    // attached match wins.
    if (!c->destroyQueued_ && c->typeName() == typeName) return c.get();
  }
  return nullptr;
}

}  // namespace engine
