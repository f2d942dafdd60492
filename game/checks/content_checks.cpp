/*
 * Compares the sizes of level lists across all scenes with one number, the level count that
 * CountLevels takes from the gameplay scene. CheckGameContent finds that count first, hands it to
 * CheckLevelLists, then checks roaming and the store pages. The helpers return an empty optional
 * when a list can't be measured, and Require lets that pass, so only a list that is present and
 * too short is reported. The first failure throws and ends the run.
 */
#include "game/checks/content_checks.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/content/content.h"
#include "engine/content/desc_tree.h"
#include "engine/meta/registry.h"
#include "game/checks/roam_checks.h"
#include "game/menus/store_pages.h"

namespace game {

namespace {

struct LevelCount {
  std::size_t levels = 0;
  std::string where;  // the scene and object that hold them, for messages
};

// Returns the first component of that type, or null. The pointer refers into `o`, so it is valid
// only as long as the description is.
const engine::ComponentDesc* FindComponent(const engine::ObjectDesc& o, std::string_view type) {
  for (const engine::ComponentDesc& c : o.components) {
    if (c.type != nullptr && c.type->name == type) return &c;
  }
  return nullptr;
}

// The first LevelsController in scene and tree order decides the count, which is the number of its
// object's direct children.
std::optional<LevelCount> CountLevels(const engine::Content& content) {
  for (std::size_t s = 0; s < content.sceneCount(); ++s) {
    const engine::SceneDesc& scene = content.scene(s);
    const engine::DescTree tree(scene.roots);
    for (const engine::DescTree::Node& node : tree.nodes()) {
      if (FindComponent(*node.desc, "LevelsController") != nullptr) {
        return LevelCount{node.desc->children.size(),
                          "scene " + scene.name + ", object " + node.desc->name};
      }
    }
  }
  return std::nullopt;
}

// The number of children of the object a component's path field names; none when the field is
// not set or is null.
std::optional<std::size_t> ChildrenAt(const engine::DescTree& tree, int node,
                                      const engine::ComponentDesc& c, const char* field) {
  // The key is tested before it is read, since indexing a const JSON object requires the key to
  // exist.
  if (!c.fields.contains(field) || !c.fields[field].is_string()) return std::nullopt;
  // The path is resolved from the node that holds the component, so `node` must be that object's
  // index in this same tree.
  const int target = tree.Resolve(node, c.fields[field].get<std::string>());
  if (target < 0) return std::nullopt;  // the loader has reported it already
  return tree.nodes()[static_cast<std::size_t>(target)].desc->children.size();
}

std::optional<std::size_t> ArraySize(const engine::ComponentDesc& c, const char* field) {
  if (!c.fields.contains(field) || !c.fields[field].is_array()) return std::nullopt;
  return c.fields[field].size();
}

void Require(const engine::SceneDesc& scene, const engine::ComponentDesc& c, const char* field,
             std::optional<std::size_t> have, std::string_view what, const LevelCount& count) {
  // A longer list is accepted: for 5 levels, 5 or 7 entries pass and 3 throw.
  if (!have || *have >= count.levels) return;
  throw engine::ContentError(scene.file, c.place + "." + field,
                             fmt::format("{} {} for {} levels ({} has {} level objects)", *have,
                                         what, count.levels, count.where, count.levels));
}

void CheckLevelLists(const engine::Content& content, const LevelCount& count) {
  for (std::size_t s = 0; s < content.sceneCount(); ++s) {
    const engine::SceneDesc& scene = content.scene(s);
    const engine::DescTree tree(scene.roots);
    for (std::size_t n = 0; n < tree.nodes().size(); ++n) {
      const engine::ObjectDesc& o = *tree.nodes()[n].desc;
      const int node = static_cast<int>(n);
      // The three lookups are independent, so an object carrying several of these components has
      // each one checked.
      if (const auto* c = FindComponent(o, "LevelSelection")) {
        Require(scene, *c, "levels", ChildrenAt(tree, node, *c, "levels"), "level buttons", count);
        Require(scene, *c, "buttons_ui", ArraySize(*c, "buttons_ui"), "button sprite pairs", count);
      }
      if (const auto* c = FindComponent(o, "LevelMenuController")) {
        Require(scene, *c, "Content", ChildrenAt(tree, node, *c, "Content"), "level rows", count);
      }
      if (const auto* c = FindComponent(o, "ObjectiveManager")) {
        Require(scene, *c, "objective_text", ArraySize(*c, "objective_text"), "objective texts",
                count);
      }
    }
  }
}

}  // namespace

void CheckGameContent(const engine::Content& content) {
  // Content with no LevelsController skips the list checks but still goes through the roaming and
  // store checks.
  if (const std::optional<LevelCount> count = CountLevels(content)) {
    CheckLevelLists(content, *count);
  }
  for (std::size_t s = 0; s < content.sceneCount(); ++s)
    CheckRoamingScene(content, content.scene(s));
  // The result is dropped: building the pages is itself the check, and it throws when the resource
  // has the wrong shape.
  StorePages::FromContent(content);
}

}  // namespace game
