#pragma once

#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

class Object;

// Identity of a live engine object: a slot index plus the generation the slot had when the
// object took it. Generations come from one process-wide counter, so a handle kept past the end
// of its engine (or from another engine) never matches a newer object.
struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is the null handle

  bool IsNull() const { return generation == 0; }
  auto operator<=>(const HandleId&) const = default;
};

// Thrown when code reaches through a handle whose target is gone.
class NullReferenceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Resolves a handle id through the engine running on this thread; null when the target was
// destroyed, the engine is gone, or no engine runs here. Inline (engine/core/object_table.h):
// handles are read many times a frame.
inline Object* ResolveHandle(HandleId id);

// A weak reference to an engine object (a scene object or a component). It reads as null once
// its target is destroyed; it never dangles.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target);  // defined in object.h
  Handle(T& target) : Handle(&target) {}

  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : id_(other.id()) {}

  T* Get() const { return static_cast<T*>(ResolveHandle(id_)); }
  T* operator->() const {
    T* p = Get();
    if (p == nullptr) throw NullReferenceError("the object of this reference has been destroyed");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Handles compare by identity, like object references: a destroyed target still compares
  // equal to another handle of the same object.
  bool operator==(const Handle& other) const { return id_ == other.id_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  template <class U>
  Handle<U> Cast() const;

  HandleId id() const { return id_; }
  void Reset() { id_ = {}; }

 private:
  HandleId id_{};
};

}  // namespace engine

#include "engine/core/object_table.h"  // ResolveHandle's definition
