#pragma once

#include <cstdint>
#include <memory>
#include <typeinfo>

#include "engine/core/component.h"

namespace engine {

struct TypeInfo;  // engine/core/type_info.h

using ComponentFactory = std::unique_ptr<Component> (*)();
using ComponentCopier = std::unique_ptr<Component> (*)(const Component&);

// The process-wide entry of a component class, made on its first use with the class's steps and
// how to make and copy one. Registration (engine/meta/registry.h) later names it and adds its
// fields and operations; a class only ever added from code keeps the bare entry.
const TypeInfo& TypeEntry(const std::type_info& type, uint32_t steps, ComponentFactory create,
                          ComponentCopier copy);

template <class T>
const TypeInfo& TypeOf() {
  static_assert(std::is_base_of_v<Component, T>);
  static const TypeInfo& info = TypeEntry(
      typeid(T), StepMaskOf<T>(), [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
      [](const Component& c) {
        return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
      });
  return info;
}

}  // namespace engine
