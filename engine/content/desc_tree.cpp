/*
 * Flattens a tree of object descriptions into an array where each parent precedes its children,
 * and looks up object paths in it. Add grows the node list and the child lists together, so one
 * index serves both, and Resolve walks them one path part at a time. Nodes point at the caller's
 * descriptions, which must stay in place while the tree is used.
 */
#include "engine/content/desc_tree.h"

namespace engine {

DescTree::DescTree(const std::vector<ObjectDesc>& roots) {
  for (const ObjectDesc& r : roots) Add(r, -1);
}

DescTree::DescTree(const ObjectDesc& root) {
  Add(root, -1);
}

void DescTree::Add(const ObjectDesc& desc, int parent) {
  // Kept as an index because the recursion below grows both vectors, which can move their
  // elements.
  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back(Node{&desc, parent});
  children_.emplace_back();
  if (parent < 0) {
    roots_.push_back(index);
  } else {
    children_[static_cast<std::size_t>(parent)].push_back(index);
  }
  for (const ObjectDesc& c : desc.children) Add(c, index);
}

int DescTree::ChildIndex(int parent, std::size_t child) const {
  const auto& list = parent < 0 ? roots_ : children_[static_cast<std::size_t>(parent)];
  return child < list.size() ? list[child] : -1;
}

int DescTree::FindChild(int parent, std::string_view name) const {
  const auto& list = parent < 0 ? roots_ : children_[static_cast<std::size_t>(parent)];
  // With duplicate names, the first in order wins.
  for (int i : list) {
    if (nodes_[static_cast<std::size_t>(i)].desc->name == name) return i;
  }
  return -1;
}

int DescTree::Resolve(int from, std::string_view path) const {
  if (path.empty()) return -1;
  int at;
  bool relative = false;
  if (path == ".") return from;
  if (path.starts_with("./")) {
    at = from;
    path.remove_prefix(2);
    relative = true;
  } else if (path.starts_with("../")) {
    at = from;
    relative = true;
  } else {
    at = -1;
  }
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part == "..") {
      if (at < 0) return -1;
      at = nodes_[static_cast<std::size_t>(at)].parent;
      // Above a root lies the list of roots: from root A, "../B" finds root B, but "../" alone
      // names no object.
      if (at < 0 && path.empty()) return -1;
      continue;
    }
    if (part == "." || part.empty()) continue;
    if (relative && at < 0) {
      at = FindChild(-1, part);
    } else {
      at = FindChild(at, part);
    }
    if (at < 0) return -1;
  }
  return at;
}

}  // namespace engine
