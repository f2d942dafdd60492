/*
 * Stores members in a vector of owning pointers where a null entry is a hole and holes_ counts the
 * nulls. Take makes holes, Compact squeezes them out, and IndexOf and Move compact first because
 * they work with positions. A member's slot_ must match its place in items_, so code that shifts
 * entries rewrites it.
 */
#include "engine/core/child_list.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"

namespace engine {

ChildList::~ChildList() = default;

// slot_ may belong to another list, so the pointer found there decides; the range test must come
// first.
bool ChildList::Holds(const GameObject& member) const {
  return member.slot_ < items_.size() && items_[member.slot_].get() == &member;
}

void ChildList::Compact() const {
  if (holes_ == 0) return;
  std::size_t out = 0;
  for (auto& m : items_) {
    if (!m) continue;
    // Set before the move, which leaves m null. A, hole, B, hole, C ends with slots 0, 1, 2.
    m->slot_ = static_cast<uint32_t>(out);
    if (&items_[out] != &m) items_[out] = std::move(m);
    ++out;
  }
  items_.resize(out);
  holes_ = 0;
}

void ChildList::OutOfRange() {
  throw std::out_of_range("child index out of range");
}

GameObject& ChildList::back() const {
  // Trailing holes are never left behind, so the last slot is a member.
  if (items_.empty()) throw std::out_of_range("empty child list");
  return *items_.back();
}

std::size_t ChildList::IndexOf(const GameObject& member) const {
  Compact();
  return Holds(member) ? member.slot_ : 0;
}

void ChildList::PushBack(std::unique_ptr<GameObject> member) {
  member->slot_ = static_cast<uint32_t>(items_.size());
  items_.push_back(std::move(member));
}

std::unique_ptr<GameObject> ChildList::Take(GameObject& member) {
  if (!Holds(member)) return nullptr;
  auto owned = std::move(items_[member.slot_]);
  if (member.slot_ + 1 == items_.size()) {
    items_.pop_back();
    while (!items_.empty() && !items_.back()) {
      items_.pop_back();
      --holes_;
    }
  } else {
    ++holes_;
    // With 5 slots, 2 holes stay (4 > 5 fails) and a third compacts.
    if (holes_ * 2 > items_.size()) Compact();
  }
  return owned;
}

void ChildList::Move(GameObject& member, std::size_t index) {
  Compact();
  if (!Holds(member)) return;
  const std::size_t from = member.slot_;
  // Holds passed, so the list is not empty and size() - 1 cannot wrap.
  index = std::min(index, items_.size() - 1);
  const auto first = items_.begin();
  // In A B C D, moving D to 1 gives A D B C; moving A to 2 gives B C A D.
  if (index < from) {
    std::rotate(first + static_cast<std::ptrdiff_t>(index),
                first + static_cast<std::ptrdiff_t>(from),
                first + static_cast<std::ptrdiff_t>(from) + 1);
  } else {
    std::rotate(first + static_cast<std::ptrdiff_t>(from),
                first + static_cast<std::ptrdiff_t>(from) + 1,
                first + static_cast<std::ptrdiff_t>(index) + 1);
  }
  for (std::size_t i = std::min(from, index); i <= std::max(from, index); ++i) {
    items_[i]->slot_ = static_cast<uint32_t>(i);
  }
}

void ChildList::Clear() {
  // Members go last first, as they would one by one from the back.
  while (!items_.empty()) items_.pop_back();
  holes_ = 0;
}

}  // namespace engine
