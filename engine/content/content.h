#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/meta/assets.h"
#include "engine/meta/object_desc.h"
#include "engine/resources/resources.h"

namespace engine {

// Bad build data: the message names the file and the place in it.
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& place, const std::string& what);
  const std::string& file() const { return file_; }
  const std::string& place() const { return place_; }

 private:
  std::string file_;
  std::string place_;
};

struct SceneDesc {
  SceneDesc() = default;
  // Not copied: `tree` points into this scene's own `roots`.
  SceneDesc(const SceneDesc&) = delete;
  SceneDesc& operator=(const SceneDesc&) = delete;

  std::string name;
  std::string file;
  std::vector<ObjectDesc> roots;
  // The flat view of `roots`, made once the scene is read (engine/content/desc_tree.h).
  std::shared_ptr<const DescTree> tree;
};

// The build data of the game: the build list of scenes, object templates, assets and text
// resources. Everything is read and checked up front, so a bad file stops the launch before
// anything runs. Immutable once loaded; launches share it.
//
// Layout of a content folder (or of the embedded copy):
//   build.json        {"scenes": ["splash", ...]}  files under scenes/, in build order
//   scenes/NAME.json  {"name": "Splash", "objects": [object, ...]}
//   templates/*.json  one object each; its "name" is the template's name
//   assets.json       {"clips": {"name": {"length": 1.5}}, "sprites": {"name": {}}}
//   text/...          text resources by relative path without extension
//   anything else     kept as raw text files, e.g. world.json
class Content {
 public:
  // Files by path relative to the content root ('/' separators).
  using Files = std::map<std::string, std::string, std::less<>>;

  static std::shared_ptr<const Content> FromFiles(Files files, std::string origin);
  static std::shared_ptr<const Content> LoadDirectory(const std::filesystem::path& dir);
  static Files ReadDirectory(const std::filesystem::path& dir);

  const std::string& origin() const { return origin_; }
  std::size_t sceneCount() const { return scenes_.size(); }
  const SceneDesc& scene(std::size_t buildIndex) const { return *scenes_.at(buildIndex); }
  int BuildIndexOf(std::string_view name) const;

  TemplateRef Template(std::string_view name) const;
  AssetRef<AudioClip> Clip(std::string_view name) const;
  AssetRef<Sprite> SpriteAsset(std::string_view name) const;
  std::optional<std::string> Text(std::string_view name) const;  // text/NAME without extension
  const Resources& resources() const { return resources_; }
  std::optional<std::string> File(std::string_view path) const;  // any file by relative path
  const Files& files() const { return files_; }

  const std::map<std::string, TemplateRef, std::less<>>& templates() const { return templates_; }
  const std::map<std::string, AssetRef<AudioClip>, std::less<>>& clips() const { return clips_; }
  const std::map<std::string, AssetRef<Sprite>, std::less<>>& sprites() const { return sprites_; }

 private:
  Content() = default;
  void Parse();

  std::string origin_;
  Files files_;
  std::vector<std::shared_ptr<const SceneDesc>> scenes_;
  std::map<std::string, TemplateRef, std::less<>> templates_;
  std::map<std::string, AssetRef<AudioClip>, std::less<>> clips_;
  std::map<std::string, AssetRef<Sprite>, std::less<>> sprites_;
  Resources resources_;  // the text/ files
};

}  // namespace engine
