/*
 * Turns scene and template descriptions into live objects in separate passes. CreateTree first
 * makes the whole tree of objects and components, then TreeApplier sets the component fields, so a
 * field can refer to an object that comes later in the data. Only after that are the roots handed
 * to the scene or the engine. The passes share the `live` list, whose entry n must be the object
 * made from node n of the DescTree.
 */
#include "engine/content/scene_builder.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/desc_tree.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/meta/registry.h"

namespace engine {

namespace {

// Sets the fields of created components and answers the lookups that field values need. Relative
// paths are resolved from the object in from_, which Apply moves along, so the lookups are
// meaningful only for the object being filled.
class TreeApplier : public ApplyContext {
 public:
  TreeApplier(Engine& engine, const DescTree& tree, std::vector<GameObject*> live)
      : engine_(engine), tree_(tree), live_(std::move(live)) {}

  void Apply() {
    for (std::size_t n = 0; n < tree_.nodes().size(); ++n) {
      from_ = static_cast<int>(n);
      GameObject& o = *live_[n];
      const auto& descs = tree_.nodes()[n].desc->components;
      for (std::size_t i = 0; i < descs.size(); ++i) {
        // Relies on component i having been created from description i.
        Component& c = o.component(i);
        const ComponentDesc& desc = descs[i];
        const auto& setters = desc.setters;
        std::size_t k = 0;
        // The JSON object iterates in key order, and fieldInfos and setters are matched to it
        // purely by position k.
        for (const auto& field : desc.fields.get_ref<const nlohmann::json::object_t&>()) {
          // A prepared setter needs neither the JSON value nor this context. Without one, or when
          // no setters were prepared, the value is read from JSON here.
          if (k < setters.size() && setters[k]) {
            setters[k](c);
          } else {
            desc.fieldInfos[k]->apply(c, field.second, *this);
          }
          ++k;
        }
      }
    }
  }

  GameObject* ResolveObject(std::string_view path) const override {
    const int n = tree_.Resolve(from_, path);
    return n < 0 ? nullptr : live_[static_cast<std::size_t>(n)];
  }
  Component* ResolveComponent(
      std::string_view path, const std::function<bool(const Component&)>& isWanted) const override {
    GameObject* o = ResolveObject(path);
    if (o == nullptr) return nullptr;
    // The first match in component order wins.
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
      if (isWanted(o->component(i))) return &o->component(i);
    }
    return nullptr;
  }
  TemplateRef Template(std::string_view name) const override {
    return engine_.content().Template(name);
  }
  AssetRef<AudioClip> Clip(std::string_view name) const override {
    return engine_.content().Clip(name);
  }
  AssetRef<Sprite> SpriteAsset(std::string_view name) const override {
    return engine_.content().SpriteAsset(name);
  }
  EventBinding Binding(const nlohmann::json& j) const override {
    EventBinding b;
    // Checked when the content was read: three texts.
    const std::string& path = j.at("target").get_ref<const std::string&>();
    const std::string& component = j.at("component").get_ref<const std::string&>();
    const std::string& op = j.at("op").get_ref<const std::string&>();
    b.describe = path + " " + component + "." + op;
    // If the object or component is not found, the binding is still returned with its description
    // and arguments, but without a target or operation.
    if (GameObject* o = ResolveObject(path)) {
      if (Component* c = o->GetComponent(component)) {
        b.target = Handle<Component>(c);
        b.operation = c->type().FindOperation(op);
      }
    }
    if (const auto args = j.find("args"); args != j.end()) {
      for (const auto& a : *args) {
        if (a.is_boolean()) {
          b.args.emplace_back(a.get<bool>());
        } else if (a.is_number_integer()) {
          b.args.emplace_back(a.get<int>());
        } else if (a.is_number()) {
          b.args.emplace_back(a.get<float>());
        } else if (a.is_string()) {
          // Text, or an object path when the operation takes an object there.
          const std::size_t i = b.args.size();
          // The arguments added so far give the position of this one. For an operation whose
          // second argument is an object, a text at i = 1 is resolved as a path, while a text at i
          // = 0 stays text.
          if (b.operation != nullptr && i < b.operation->args.size() &&
              b.operation->args[i] == ArgKind::Object) {
            b.args.emplace_back(Handle<GameObject>(ResolveObject(a.get_ref<const std::string&>())));
          } else {
            b.args.emplace_back(a.get<std::string>());
          }
        } else {
          // An empty value holds the place, so later arguments keep their positions.
          b.args.emplace_back(std::monostate{});
        }
      }
    }
    return b;
  }

 private:
  Engine& engine_;
  const DescTree& tree_;
  std::vector<GameObject*> live_;
  int from_ = 0;
};

}  // namespace

// Prepares setters for a whole subtree ahead of building. Needs one fieldInfos entry for each
// field, in the JSON object's order. Clearing first lets it run again without doubling the list.
void PrepareFieldValues(ObjectDesc& desc) {
  for (ComponentDesc& c : desc.components) {
    c.setters.clear();
    c.setters.reserve(c.fieldInfos.size());
    std::size_t k = 0;
    for (const auto& field : c.fields.get_ref<const nlohmann::json::object_t&>()) {
      const FieldInfo& info = *c.fieldInfos[k++];
      // A null entry keeps the positions aligned and makes Apply read that field from JSON.
      c.setters.push_back(info.prepare ? info.prepare(field.second) : nullptr);
    }
  }
  for (ObjectDesc& child : desc.children) PrepareFieldValues(child);
}

// Creates the objects of a subtree without running any step; returns the owned root.
std::unique_ptr<GameObject> ObjectBuilder::CreateTree(Engine& engine, const ObjectDesc& desc,
                                                      std::vector<GameObject*>& live) {
  auto o = std::make_unique<GameObject>(engine, desc.name);
  // Recorded before the children are created, which gives the same parent-first order as
  // DescTree::Add.
  live.push_back(o.get());
  o->components_.reserve(desc.components.size());
  o->children_.Reserve(desc.children.size());
  o->SetTag(desc.tag);
  o->SetLayer(desc.layer);
  o->activeSelf_ = desc.active;
  o->transform().SetLocalPosition(desc.position);
  o->transform().SetLocalRotation(desc.rotation);
  o->transform().SetLocalScale(desc.scale);
  for (const ComponentDesc& c : desc.components) {
    Component& comp = o->AddComponent(*c.type);
    comp.enabled_ = c.enabled;
  }
  for (const ObjectDesc& child : desc.children) {
    auto c = CreateTree(engine, child, live);
    c->parent_ = o.get();
    // The child's position, rotation and scale were set while it had no parent, so its transform
    // is told once parent_ is in place.
    c->transform().WorldChanged();
    o->children_.PushBack(std::move(c));
  }
  return o;
}

void ObjectBuilder::PlaceRoot(GameObject& root, Scene& scene) {
  root.scene_ = scene.handle();
}

void BuildScene(Engine& engine, const SceneDesc& desc, Scene& scene) {
  std::optional<DescTree> own;  // only for a scene whose tree was not made when it was read
  // `own` is declared outside this expression because `tree` may refer to the value inside it.
  const DescTree& tree = desc.tree ? *desc.tree : own.emplace(desc.roots);
  std::vector<GameObject*> live;
  live.reserve(tree.nodes().size());
  std::vector<std::unique_ptr<GameObject>> roots;
  roots.reserve(desc.roots.size());
  for (const ObjectDesc& r : desc.roots) {
    roots.push_back(ObjectBuilder::CreateTree(engine, r, live));
  }
  // Fields are complete before any root enters the scene or becomes active.
  TreeApplier(engine, tree, live).Apply();
  // Handles are kept because ownership moves to the scene, and activating one root may destroy
  // another. With roots A and B, both are in the scene before A is activated, and B is skipped if
  // its handle no longer gives an object.
  std::vector<Handle<GameObject>> placed;
  placed.reserve(roots.size());
  for (auto& r : roots) {
    ObjectBuilder::PlaceRoot(*r, scene);
    placed.emplace_back(*r);
    scene.roots().PushBack(std::move(r));
  }
  for (const auto& h : placed) {
    if (GameObject* r = h.Get()) engine.OnBecameActive(*r);
  }
}

GameObject& InstantiateTemplate(Engine& engine, const ObjectTemplate& tpl, GameObject* parent) {
  std::optional<DescTree> own;  // only for a template whose tree was not made when it was read
  const DescTree& tree = tpl.tree ? *tpl.tree : own.emplace(tpl.root);
  std::vector<GameObject*> live;
  live.reserve(tree.nodes().size());
  auto root = ObjectBuilder::CreateTree(engine, tpl.root, live);
  // Paths resolve within the template's own tree, so its fields cannot name `parent` or other
  // objects of the running scene.
  TreeApplier(engine, tree, live).Apply();
  return engine.Place(std::move(root), parent);
}

}  // namespace engine
