/*
 * Turns the text files of a content folder into one checked Content object, or throws a
 * ContentError that names the file and usually the place in it. ReadDirectory gathers the files
 * into a map from relative path to text, and FromFiles hands that map to Parse. Parse uses
 * ObjectReader to check the shape of object data and build descriptions, then TreeChecker to check
 * each field value against its type and the objects around it. The order matters: assets come
 * first, then text resources, then templates, then the scenes of the build list, because later
 * steps look up what earlier ones stored. The lookups at the end read only what Parse filled in.
 */
#include "engine/content/content.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/content/desc_tree.h"
#include "engine/content/scene_builder.h"
#include "engine/json/json_number.h"
#include "engine/json/json_text.h"
#include "engine/math/quat.h"
#include "engine/meta/registry.h"
#include "engine/text/input_file.h"
#include "engine/text/shown_text.h"

namespace engine {

using nlohmann::json;

// The message joins its parts with ": " and leaves out an empty place, so "a/build.json",
// "scenes[2]" and "no file x" give "a/build.json: scenes[2]: no file x", while an empty place
// gives "a/build.json: no file x". File and place are also kept apart from the message.
ContentError::ContentError(const std::string& file, const std::string& place,
                           const std::string& what)
    : std::runtime_error(file + (place.empty() ? "" : ": " + place) + ": " + what),
      file_(file),
      place_(place) {}

namespace {

// Rethrows a JSON text error as a ContentError, since the JSON reader knows the place within the
// text but not which file the text came from.
json ParseJson(const std::string& file, const std::string& text) {
  try {
    return ParseJsonText(text);
  } catch (const JsonTextError& e) {
    throw ContentError(file, e.place(), e.what());
  }
}

// Reads one object (and its subtree) from scene data, checking its shape.
class ObjectReader {
 public:
  explicit ObjectReader(std::string file) : file_(std::move(file)) {}

  // Checks shape only: whether a field's value suits its type, or a path leads to an object, is
  // left to TreeChecker, which needs the whole tree. The first error throws, so a half-read
  // description is never returned. An absent optional key leaves the default of ObjectDesc in
  // place.
  ObjectDesc Read(const json& j, const std::string& place) {
    if (!j.is_object()) Fail(place, "expected an object");
    ObjectDesc o;
    static const std::set<std::string, std::less<>> keys = {"name",   "tag",        "layer",
                                                            "active", "position",   "rotation",
                                                            "scale",  "components", "children"};
    // Any key outside the list is an error, so a misspelt "postion" is reported instead of leaving
    // the object at its default position.
    for (const auto& item : j.get_ref<const json::object_t&>()) {
      if (!keys.contains(item.first)) Fail(place, "unknown key " + ShownText(item.first));
    }
    // Each key is looked up once; a place text is only made for an error.
    const auto end = j.end();
    const auto name = j.find("name");
    if (name == end || !name->is_string() || name->get_ref<const std::string&>().empty()) {
      Fail(place, "an object needs a non-empty \"name\" text");
    }
    o.name = name->get<std::string>();
    if (o.name.find('/') != std::string::npos) Fail(place + ".name", "'/' is not allowed");
    if (auto it = j.find("tag"); it != end) o.tag = Text(*it, place, ".tag");
    if (auto it = j.find("layer"); it != end) {
      // JsonInteger gives no value for anything that is not an integer fitting an int, so the
      // range test after it only sees a real number. 0 and 31 are both accepted.
      const std::optional<int> layer = JsonInteger<int>(*it);
      if (!layer || *layer < 0 || *layer > 31) Fail(place + ".layer", "expected an integer 0..31");
      o.layer = *layer;
    }
    if (auto it = j.find("active"); it != end) {
      if (!it->is_boolean()) Fail(place + ".active", "expected a bool");
      o.active = it->get<bool>();
    }
    if (auto it = j.find("position"); it != end) o.position = Vec3(*it, place, ".position");
    if (auto it = j.find("rotation"); it != end) {
      // Scene data gives the rotation as three Euler angles, and the description holds the
      // quaternion made from them.
      o.rotation = Quat::Euler(Vec3(*it, place, ".rotation"));
    }
    if (auto it = j.find("scale"); it != end) o.scale = Vec3(*it, place, ".scale");
    if (auto it = j.find("components"); it != end) {
      const json& cs = *it;
      if (!cs.is_array()) Fail(place + ".components", "expected an array");
      o.components.reserve(cs.size());
      for (std::size_t i = 0; i < cs.size(); ++i) {
        o.components.push_back(
            ReadComponent(cs[i], place + ".components[" + std::to_string(i) + "]"));
      }
    }
    if (auto it = j.find("children"); it != end) {
      const json& ch = *it;
      if (!ch.is_array()) Fail(place + ".children", "expected an array");
      o.children.reserve(ch.size());
      for (std::size_t i = 0; i < ch.size(); ++i) {
        // Recursion extends the place at each level, so an error deep down reads like
        // "objects[0].children[2].components[1].type".
        o.children.push_back(Read(ch[i], place + ".children[" + std::to_string(i) + "]"));
      }
    }
    return o;
  }

  // Being noreturn, it lets callers use a value right after its check, as Read does with *layer,
  // without an else branch.
  [[noreturn]] void Fail(const std::string& place, const std::string& what) const {
    throw ContentError(file_, place, what);
  }

 private:
  // Splits a component into its type, its enabled flag and its remaining keys, which must all be
  // fields of that type. The values are copied as raw JSON and not checked here.
  ComponentDesc ReadComponent(const json& j, const std::string& place) {
    // Anything but an object takes the same path as an object without a "type" key, so one test
    // covers both, and the iterator is only dereferenced when it points at an entry.
    const auto typeKey = j.is_object() ? j.find("type") : j.end();
    if (typeKey == j.end() || !typeKey->is_string()) {
      Fail(place, "a component needs a \"type\" text");
    }
    ComponentDesc c;
    // Kept with the component because TreeChecker runs after reading, when the position in the
    // JSON is no longer at hand for its messages.
    c.place = place;
    const std::string& type = typeKey->get_ref<const std::string&>();
    c.type = Registry::Global().Find(type);
    if (c.type == nullptr) Fail(place + ".type", "unknown component type \"" + type + "\"");
    c.fields = json::object();
    // The component's keys come in name order, the order `fields` keeps them in, so each field's
    // entry is noted as it is met.
    auto& fields = c.fields.get_ref<json::object_t&>();
    // An upper bound: "type" and "enabled" count towards the size but add no entry.
    c.fieldInfos.reserve(j.size());
    for (const auto& [k, v] : j.get_ref<const json::object_t&>()) {
      if (k == "type") continue;
      if (k == "enabled") {
        if (!v.is_boolean()) Fail(place + ".enabled", "expected a bool");
        c.enabled = v.get<bool>();
        continue;
      }
      const FieldInfo* field = c.type->FindField(k);
      if (field == nullptr) {
        Fail(place + "." + k, "type " + type + " has no field \"" + k + "\"");
      }
      // Since keys arrive sorted, each new one belongs at the end and the hint saves a search. The
      // two pushes must stay paired: fieldInfos[i] describes the i-th entry of fields, and
      // TreeChecker walks both by that index. For keys "clip", "enabled", "loop", "type" the
      // fields are clip and loop, with infos 0 and 1.
      fields.emplace_hint(fields.end(), k, v);
      c.fieldInfos.push_back(field);
    }
    // Only presence is tested, so a required field written as null passes here and is judged by
    // its own check later.
    for (const FieldInfo& f : c.type->fields) {
      if (f.required && !fields.contains(f.name)) {
        Fail(place, "missing field \"" + f.name + "\" of " + type);
      }
    }
    return c;
  }

  std::string Text(const json& j, const std::string& place, const char* key) const {
    if (!j.is_string()) Fail(place + key, "expected a text");
    return j.get<std::string>();
  }
  // The size is tested before any element is read, because indexing a const JSON array past its
  // end is undefined. The range test comes before the conversion, so a number too large for a
  // float is an error and not a bad coordinate.
  glm::vec3 Vec3(const json& j, const std::string& place, const char* key) const {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
        !j[2].is_number()) {
      Fail(place + key, "expected [x, y, z]");
    }
    if (!codec::FitsFloat(j[0]) || !codec::FitsFloat(j[1]) || !codec::FitsFloat(j[2])) {
      Fail(place + key, "number out of range");
    }
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  }

  std::string file_;
};

// Checks every field value of a tree against its type, resolving paths within the tree.
class TreeChecker : public CheckContext {
 public:
  // Content and templates are held by reference, so both must outlive the checker. Parse makes a
  // new checker for each template or scene file, which lets errors name that file.
  TreeChecker(const Content& content, const std::map<std::string, TemplateRef, std::less<>>& tpls,
              std::string file)
      : content_(content), templates_(tpls), file_(std::move(file)) {}

  // Sets tree_ and from_ before running the field checks, since those call back into the methods
  // below, which resolve paths from the object being checked. Calling them outside of Check would
  // use a null tree.
  void Check(const DescTree& tree) {
    tree_ = &tree;
    for (std::size_t n = 0; n < tree.nodes().size(); ++n) {
      from_ = static_cast<int>(n);
      for (const ComponentDesc& c : tree.nodes()[n].desc->components) {
        // Counts along with the sorted fields, relying on the pairing that ReadComponent sets up.
        std::size_t i = 0;
        for (const auto& [k, v] : c.fields.items()) {
          if (auto err = c.fieldInfos[i++]->check(v, *this)) {
            throw ContentError(file_, c.place + "." + k, *err);
          }
        }
      }
    }
  }

  std::optional<std::string> CheckObject(std::string_view path) const override {
    if (tree_->Resolve(from_, path) < 0) return "no object at path \"" + std::string(path) + "\"";
    return std::nullopt;
  }

  // A description knows its component type but has no instance, so one is created for each
  // candidate just to put the question to isWanted. A type whose create gives nothing is passed
  // over.
  std::optional<std::string> CheckComponent(std::string_view path,
                                            const std::function<bool(const Component&)>& isWanted,
                                            std::string_view wantedName) const override {
    const int n = tree_->Resolve(from_, path);
    if (n < 0) return "no object at path \"" + std::string(path) + "\"";
    for (const ComponentDesc& c : tree_->nodes()[static_cast<std::size_t>(n)].desc->components) {
      auto probe = c.type->create();
      if (probe && isWanted(*probe)) return std::nullopt;
    }
    return "the object at \"" + std::string(path) + "\" has no component of the wanted type (" +
           std::string(wantedName) + ")";
  }

  // Asks the map directly. Parse registers every template before it checks the first, so a
  // template may name one from a file read after its own.
  bool HasTemplate(std::string_view name) const override {
    return templates_.find(name) != templates_.end();
  }
  bool HasClip(std::string_view name) const override { return content_.Clip(name) != nullptr; }
  bool HasSprite(std::string_view name) const override {
    return content_.SpriteAsset(name) != nullptr;
  }

  // Checks a call written in scene data: the target object, the component on it by type name, the
  // operation, then the arguments. Too many arguments are refused but too few are not: for an
  // operation with two, a list of none, one or two passes and three fails.
  std::optional<std::string> CheckBinding(std::string_view path, std::string_view component,
                                          std::string_view op, const json& args) const override {
    const int n = tree_->Resolve(from_, path);
    if (n < 0) return "no object at path \"" + std::string(path) + "\"";
    const TypeInfo* type = nullptr;
    for (const ComponentDesc& c : tree_->nodes()[static_cast<std::size_t>(n)].desc->components) {
      if (c.type->name == component) type = c.type;
    }
    if (type == nullptr) {
      return "the object at \"" + std::string(path) + "\" has no " + std::string(component);
    }
    const OperationInfo* info = type->FindOperation(op);
    if (info == nullptr)
      return std::string(component) + " has no operation \"" + std::string(op) + "\"";
    if (args.size() > info->args.size()) {
      return std::string(component) + "." + std::string(op) + " takes " +
             std::to_string(info->args.size()) + " argument(s)";
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
      const json& a = args[i];
      bool ok = false;
      switch (info->args[i]) {
        case ArgKind::Bool:
          ok = a.is_boolean();
          break;
        case ArgKind::Int:
          ok = JsonInteger<int>(a).has_value();
          break;
        case ArgKind::Float:
          ok = JsonFitsFloat(a);
          break;
        case ArgKind::String:
          ok = a.is_string();
          break;
        case ArgKind::Object:
          // Null stands for no object. A path is resolved from the object that holds the binding,
          // not from the target of the call.
          ok = a.is_null() || (a.is_string() && tree_->Resolve(from_, a.get<std::string>()) >= 0);
          break;
      }
      if (!ok) {
        return "argument " + std::to_string(i) + " of " + std::string(op) +
               (info->args[i] == ArgKind::Int     ? " must be an integer that fits 32 bits"
                : info->args[i] == ArgKind::Float ? " must be a number that fits a 32-bit float"
                                                  : " has the wrong type");
      }
    }
    return std::nullopt;
  }

 private:
  const Content& content_;
  const std::map<std::string, TemplateRef, std::less<>>& templates_;
  std::string file_;
  const DescTree* tree_ = nullptr;
  int from_ = 0;
};

}  // namespace

// Origin and files are set before Parse, which uses both. If Parse throws, the unfinished object
// is released and the caller gets no content at all; otherwise it gets a read-only one.
std::shared_ptr<const Content> Content::FromFiles(Files files, std::string origin) {
  std::shared_ptr<Content> c(new Content());
  c->origin_ = std::move(origin);
  c->files_ = std::move(files);
  c->Parse();
  return c;
}

namespace {

// The folders of a content folder that are read, with everything under them; of the rest only the
// files directly in the content folder are read.
constexpr std::array<std::string_view, 3> kContentFolders = {"scenes", "templates", "text"};

void ReadContentFile(const std::filesystem::path& dir, const std::filesystem::path& file,
                     Content::Files& files) {
  try {
    // The key is relative to the content folder and uses forward slashes on every platform, so an
    // ordinary file DIR/scenes/intro.json is stored as "scenes/intro.json". Parse finds files by
    // such prefixes.
    files[std::filesystem::relative(file, dir).generic_string()] = ReadInputFile(file);
  } catch (const InputFileError& e) {
    throw ContentError(file.string(), "", e.what());
  }
}

// Reads every file under `folder` (a folder of `dir`). Symbolic links to files are followed; a
// link to a folder, a loop of links, a special file or a folder that cannot be listed is an error
// naming its path (so no loop is ever walked).
void ReadContentFolder(const std::filesystem::path& dir, const std::filesystem::path& folder,
                       Content::Files& files) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path last = folder;  // the entry before a failed step: the folder it could not enter
  fs::recursive_directory_iterator it(folder, ec);
  // The error is tested first because a failed step also ends the iteration; the check after the
  // loop tells that from a normal end.
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    last = it->path();
    // A separate error code, so a failed query about one entry neither ends the walk nor hides a
    // listing error. The entry then counts as no folder and goes to ReadContentFile.
    std::error_code kind;
    // The iterator does not enter linked folders by default, so a link to one is not walked but
    // handed to ReadContentFile like a file.
    if (it->is_symlink(kind) || !it->is_directory(kind)) ReadContentFile(dir, last, files);
  }
  if (ec) throw ContentError(last.string(), "", "cannot be listed: " + ec.message());
}

}  // namespace

// Fills the map that Parse works on, without interpreting any text. Folders outside
// kContentFolders are passed over silently, while a file that cannot be read stops the whole read.
Content::Files Content::ReadDirectory(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    throw ContentError(dir.string(), "", "not a content folder (no such folder)");
  }
  // Look for the build list before reading anything, so a folder that is not content (a home
  // folder, /usr/share) is refused at once.
  if (const std::string why = WhyNotInputFile(dir / "build.json"); !why.empty()) {
    throw ContentError((dir / "build.json").string(), "",
                       why == "no such file" ? "missing: not a content folder" : why);
  }
  Files files;
  fs::directory_iterator it(dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path path = it->path();
    const std::string name = path.filename().string();
    std::error_code kind;
    // A link to a folder does not count as a folder, so even one named "scenes" is not entered.
    // The else branch passes over such links, while a link to a file is read.
    const bool folder = it->is_directory(kind) && !it->is_symlink(kind);
    if (folder) {
      for (std::string_view known : kContentFolders) {
        if (name == known) ReadContentFolder(dir, path, files);
      }
    } else if (!(it->is_symlink(kind) && fs::is_directory(path, kind))) {
      ReadContentFile(dir, path, files);
    }
  }
  if (ec) throw ContentError(dir.string(), "", "cannot be listed: " + ec.message());
  return files;
}

std::shared_ptr<const Content> Content::LoadDirectory(const std::filesystem::path& dir) {
  return FromFiles(ReadDirectory(dir), dir.string());
}

// Fills the members in order of dependence. A failure at any step throws and leaves them partly
// filled, which is harmless only because FromFiles then drops the object.
void Content::Parse() {
  // Puts the origin in front for error messages; lookups in files_ use the bare relative path.
  auto name = [&](const std::string& rel) { return origin_ + "/" + rel; };
  // Content is text: a NUL byte would end a text resource early for some readers and hide
  // what follows it.
  for (const auto& [path, text] : files_) {
    // Runs over all files, including those no later step reads, such as a scene that is not in the
    // build list.
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
      const auto [line, column] = JsonLineColumn(text, nul);
      throw ContentError(name(path),
                         "line " + std::to_string(line) + " column " + std::to_string(column),
                         "a NUL byte (\\x00) is not allowed in a content file");
    }
  }
  // Assets.
  if (auto it = files_.find("assets.json"); it != files_.end()) {
    const std::string file = name("assets.json");
    // The assets file is optional, and so are its two sections; without them the clip and sprite
    // tables stay empty.
    json j = ParseJson(file, it->second);
    if (!j.is_object()) throw ContentError(file, "", "expected an object");
    if (j.contains("clips")) {
      if (!j["clips"].is_object()) throw ContentError(file, "clips", "expected an object");
      for (auto& [k, v] : j["clips"].items()) {
        // The tests rely on their order: the key must be known to exist before indexing, as
        // indexing a missing key in a non-const object would insert it, and the value must be a
        // number before it is converted. A length of 0 is accepted.
        if (!v.is_object() || !v.contains("length") || !v["length"].is_number() ||
            v["length"].get<double>() < 0 || !codec::FitsFloat(v["length"])) {
          throw ContentError(file, "clips." + k, "expected {\"length\": seconds}");
        }
        clips_[k] = std::make_shared<const AudioClip>(AudioClip{k, v["length"].get<float>()});
      }
    }
    if (j.contains("sprites")) {
      if (!j["sprites"].is_object()) throw ContentError(file, "sprites", "expected an object");
      for (auto& [k, v] : j["sprites"].items()) {
        if (!v.is_object()) throw ContentError(file, "sprites." + k, "expected an object");
        for (const char* dim : {"width", "height"}) {
          if (v.contains(dim) && (!v[dim].is_number() || !codec::FitsFloat(v[dim]))) {
            throw ContentError(file, "sprites." + k + "." + dim, "expected a number");
          }
        }
        // A missing width or height becomes 0; one that is present was checked above.
        Sprite s{k, v.value("width", 0.0f), v.value("height", 0.0f)};
        sprites_[k] = std::make_shared<const Sprite>(s);
      }
    }
  }
  // Text resources: text/NAME.EXT by NAME.
  for (const auto& [path, text] : files_) {
    if (!path.starts_with("text/")) continue;
    // Only the last extension is cut, and only when its dot lies in the file name:
    // "text/ui/intro.en.txt" becomes "ui/intro.en", while "text/v1.2/intro" keeps its dot and
    // becomes "v1.2/intro".
    std::string n = path.substr(5);
    if (auto dot = n.rfind('.');
        dot != std::string::npos && n.find('/', dot) == std::string::npos) {
      n = n.substr(0, dot);
    }
    if (!Resources::IsValidName(n))
      throw ContentError(name(path), "", "not a usable resource name");
    // Two files that differ only in extension, such as text/intro.txt and text/intro.md, end up
    // with the same name and are refused.
    if (resources_.Has(n)) {
      throw ContentError(name(path), "", "a second text resource named \"" + n + "\"");
    }
    resources_.AddText(n, text);
  }
  // Templates: read all first so scenes and templates can refer to any of them.
  std::vector<std::pair<std::string, std::shared_ptr<ObjectTemplate>>> tpls;
  for (const auto& [path, text] : files_) {
    if (!path.starts_with("templates/") || !path.ends_with(".json")) continue;
    const std::string file = name(path);
    ObjectReader reader(file);
    auto t = std::make_shared<ObjectTemplate>();
    t->file = file;
    t->root = reader.Read(ParseJson(file, text), "template");
    // A template goes by the name of its root object, not by its file name, so two files can clash
    // even though their paths differ.
    t->name = t->root.name;
    if (templates_.contains(t->name)) {
      throw ContentError(file, "name", "a second template named \"" + t->name + "\"");
    }
    templates_[t->name] = t;
    tpls.emplace_back(file, t);
  }
  for (const auto& [file, t] : tpls) {
    // Checking waits until this second pass because HasTemplate must see every name.
    // PrepareFieldValues comes after the check, so it only meets values that passed.
    t->tree = std::make_shared<const DescTree>(t->root);
    TreeChecker checker(*this, templates_, file);
    checker.Check(*t->tree);
    PrepareFieldValues(t->root);
  }
  // The build list and its scenes.
  auto build = files_.find("build.json");
  if (build == files_.end()) throw ContentError(name("build.json"), "", "missing");
  const std::string buildFile = name("build.json");
  json b = ParseJson(buildFile, build->second);
  if (!b.is_object() || !b.contains("scenes") || !b["scenes"].is_array()) {
    throw ContentError(buildFile, "scenes", "expected an array of scene file names");
  }
  // Catches two files with the same scene name, and also one file listed twice, since its second
  // entry repeats the name.
  std::set<std::string> names;
  for (std::size_t i = 0; i < b["scenes"].size(); ++i) {
    const json& e = b["scenes"][i];
    const std::string place = "scenes[" + std::to_string(i) + "]";
    if (!e.is_string()) throw ContentError(buildFile, place, "expected a scene file name");
    // An entry has neither the folder nor the extension: "act1/intro" stands for
    // scenes/act1/intro.json. Scene files that no entry names are not parsed.
    const std::string rel = "scenes/" + e.get<std::string>() + ".json";
    auto it = files_.find(rel);
    if (it == files_.end()) throw ContentError(buildFile, place, "no file " + rel);
    const std::string file = name(rel);
    json s = ParseJson(file, it->second);
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
      throw ContentError(file, "name", "a scene needs a \"name\" text");
    }
    for (auto& [k, v] : s.items()) {
      if (k != "name" && k != "objects") throw ContentError(file, ShownText(k), "unknown key");
    }
    auto desc = std::make_shared<SceneDesc>();
    desc->name = s["name"].get<std::string>();
    desc->file = file;
    if (!names.insert(desc->name).second) {
      throw ContentError(file, "name", "a second scene named \"" + desc->name + "\" in the build");
    }
    if (s.contains("objects")) {
      if (!s["objects"].is_array()) throw ContentError(file, "objects", "expected an array");
      ObjectReader reader(file);
      for (std::size_t k = 0; k < s["objects"].size(); ++k) {
        desc->roots.push_back(reader.Read(s["objects"][k], "objects[" + std::to_string(k) + "]"));
      }
    }
    // Built only after the last root has been read, so a path can lead to any object of the scene,
    // whatever its place in the file.
    desc->tree = std::make_shared<const DescTree>(desc->roots);
    TreeChecker checker(*this, templates_, file);
    checker.Check(*desc->tree);
    for (ObjectDesc& r : desc->roots) PrepareFieldValues(r);
    // Pushed in build list order, which makes the position in scenes_ the build index.
    scenes_.push_back(std::move(desc));
  }
}

// Gives the position in the build list, or -1 for an unknown name. Parse refuses repeated names,
// so the first match is the only one.
int Content::BuildIndexOf(std::string_view n) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i]->name == n) return static_cast<int>(i);
  }
  return -1;
}

// An unknown name gives null here and in the two asset lookups below, and no error; TreeChecker
// builds its clip and sprite answers on that.
TemplateRef Content::Template(std::string_view n) const {
  auto it = templates_.find(n);
  return it == templates_.end() ? nullptr : it->second;
}
AssetRef<AudioClip> Content::Clip(std::string_view n) const {
  auto it = clips_.find(n);
  return it == clips_.end() ? nullptr : it->second;
}
AssetRef<Sprite> Content::SpriteAsset(std::string_view n) const {
  auto it = sprites_.find(n);
  return it == sprites_.end() ? nullptr : it->second;
}
// Looks up by resource name, without folder or extension: "intro" for text/intro.txt, where File
// takes the whole relative path.
std::optional<std::string> Content::Text(std::string_view n) const {
  return resources_.LoadText(n);
}
// Returns a copy of the raw text of any file that was read, including those Parse gives no meaning
// to. An empty file gives an empty text, which differs from no value for an unknown path.
std::optional<std::string> Content::File(std::string_view path) const {
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
