/*
 * Flattens an object tree into nodes numbered parent first and resolves paths to those numbers.
 * Add fills the node, child and root lists together, and Resolve walks them one path part at a
 * time. Nodes point into the given specs, which must stay in place while the tree is used.
 */
#include "engine/content/spec_tree.h"

namespace engine {

SpecTree::SpecTree(const std::vector<ObjectSpec>& roots) {
  for (const ObjectSpec& r : roots) Add(r, -1);
}

SpecTree::SpecTree(const ObjectSpec& root) {
  Add(root, -1);
}

void SpecTree::Add(const ObjectSpec& spec, int parent) {
  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back(Node{&spec, parent});
  children_.emplace_back();
  if (parent < 0) {
    roots_.push_back(index);
  } else {
    // Looked up by index each time, because the recursion below grows these vectors and would
    // invalidate a held reference.
    children_[static_cast<std::size_t>(parent)].push_back(index);
  }
  for (const ObjectSpec& c : spec.children) Add(c, index);
}

int SpecTree::ChildIndex(int parent, std::size_t child) const {
  const auto& list = parent < 0 ? roots_ : children_[static_cast<std::size_t>(parent)];
  return child < list.size() ? list[child] : -1;
}

int SpecTree::FindChild(int parent, std::string_view name) const {
  const auto& list = parent < 0 ? roots_ : children_[static_cast<std::size_t>(parent)];
  for (int i : list) {
    // Among siblings with the same name the first wins.
    if (nodes_[static_cast<std::size_t>(i)].spec->name == name) return i;
  }
  return -1;
}

int SpecTree::Resolve(int from, std::string_view path) const {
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
      // Above a root is no node, so a path can't end there, but it may go on: "../B" from root A
      // reaches root B.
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
