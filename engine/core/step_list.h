#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components taking part in one per-frame step, in the order they joined. Leaving marks a
// hole that is closed at the end of the frame, so a list can change while it is being walked.
class StepList {
 public:
  explicit StepList(int slot) : slot_(slot) {}
  void Add(Component& c);
  void Remove(Component& c);
  // Closes the holes left by leaving members; inline, as most frames leave none.
  void Compact() {
    if (holes_ != 0) CloseHoles();
  }
  std::size_t size() const { return items_.size(); }
  Component* at(std::size_t i) const { return items_.data()[i]; }

 private:
  void CloseHoles();

  std::vector<Component*> items_;  // not owning; a component leaves before it is destroyed
  std::size_t holes_ = 0;
  int slot_;
};

}  // namespace engine
