#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

// The ordered, owning list of an object's children or of a scene's roots. Each member knows its
// slot, so taking one out costs O(1): the last member is popped, any other leaves a hole. Holes
// are closed, in order, the next time the list is read by index, or once they outnumber the
// members, so positions always read as if members had been erased from a plain vector.
class ChildList {
 public:
  ChildList() = default;
  ChildList(const ChildList&) = delete;
  ChildList& operator=(const ChildList&) = delete;
  ~ChildList();

  std::size_t size() const { return items_.size() - holes_; }
  bool empty() const { return size() == 0; }
  GameObject& at(std::size_t index) const {
    if (holes_ != 0) Compact();
    if (index >= items_.size()) OutOfRange();
    return *items_[index];
  }
  GameObject& back() const;
  std::size_t IndexOf(const GameObject& member) const;

  void PushBack(std::unique_ptr<GameObject> member);
  // Room for `count` members in all, so that pushing that many allocates once.
  void Reserve(std::size_t count) { items_.reserve(count); }
  // Null when `member` is not in this list.
  std::unique_ptr<GameObject> Take(GameObject& member);
  // Moves a member to `index` (clamped to the last position), keeping the others' order.
  void Move(GameObject& member, std::size_t index);
  void Clear();

  // Calls f(GameObject&) for each member in order; the list must not change meanwhile.
  template <class F>
  void ForEach(F&& f) const {
    for (const auto& m : items_) {
      if (m) f(*m);
    }
  }
  // The same, while f returns true; false when f stopped the walk.
  template <class F>
  bool ForEachWhile(F&& f) const {
    for (const auto& m : items_) {
      if (m && !f(*m)) return false;
    }
    return true;
  }

 private:
  bool Holds(const GameObject& member) const;
  void Compact() const;
  [[noreturn]] static void OutOfRange();

  // Compaction is invisible to readers, so const reads may close holes.
  mutable std::vector<std::unique_ptr<GameObject>> items_;
  mutable std::size_t holes_ = 0;
};

}  // namespace engine
