#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/child_list.h"

namespace engine {

class GameObject;

// A loaded scene: its build index, name and root objects in order. Handle 0 is the scene of
// objects kept alive across loads.
class Scene {
 public:
  Scene(int handle, int buildIndex, std::string name)
      : handle_(handle), buildIndex_(buildIndex), name_(std::move(name)) {}
  int handle() const { return handle_; }
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  void SetLoaded(bool v) { loaded_ = v; }
  ChildList& roots() { return roots_; }
  const ChildList& roots() const { return roots_; }
  std::size_t rootCount() const { return roots_.size(); }

 private:
  int handle_;
  int buildIndex_;
  std::string name_;
  bool loaded_ = false;
  ChildList roots_;
};

enum class LoadSceneMode { Single, Additive };

}  // namespace engine
