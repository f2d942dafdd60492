#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/meta/object_desc.h"

namespace engine {

// A flat view of an object tree from scene data, for resolving object paths the same way
// while checking data and while creating the live objects.
class DescTree {
 public:
  explicit DescTree(const std::vector<ObjectDesc>& roots);
  explicit DescTree(const ObjectDesc& root);

  struct Node {
    const ObjectDesc* desc;
    int parent;  // -1 for roots
  };
  const std::vector<Node>& nodes() const { return nodes_; }
  // Index of the node a path names, seen from node `from`, or -1. Paths: "Root/Child"
  // (absolute), "." (the node itself), "./Child", "../Sibling".
  int Resolve(int from, std::string_view path) const;
  // Nodes in creation order: each parent before its children, children in order.
  int ChildIndex(int parent, std::size_t child) const;

 private:
  void Add(const ObjectDesc& desc, int parent);
  int FindChild(int parent, std::string_view name) const;

  std::vector<Node> nodes_;
  std::vector<std::vector<int>> children_;  // per node; children_.back() holds the roots
  std::vector<int> roots_;
};

}  // namespace engine
