#pragma once

#include <string>
#include <type_traits>

#include "engine/core/handle.h"

namespace engine {

class ObjectTable;

// Base of everything a handle can point at: scene objects and components.
class Object {
 public:
  Object() = default;
  Object(const Object&) {}  // a copy is a new object with an identity of its own
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  HandleId handleId() const { return id_; }

 private:
  friend class ObjectTable;
  HandleId id_{};
  ObjectTable* table_ = nullptr;  // not owning; the table outlives every object it registers
};

template <class T>
Handle<T>::Handle(T* target) {
  if (target != nullptr) id_ = static_cast<const Object*>(target)->handleId();
}

template <class T>
template <class U>
Handle<U> Handle<T>::Cast() const {
  return Handle<U>(dynamic_cast<U*>(Get()));
}

}  // namespace engine
