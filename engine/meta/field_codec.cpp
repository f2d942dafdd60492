/*
 * Holds the codec parts that need complete engine types or are shared between codecs: number
 * checks, the context that refuses every scene lookup, and the reading of rotations, object
 * handles and events. Check methods return an error text or nothing; the Apply methods then read
 * the same JSON without testing its shape again, so a value must pass Check first. Remap later
 * rewrites the handles a value holds.
 */
#include "engine/meta/field_codec.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/math/quat.h"
#include "engine/meta/registry.h"
#include "engine/text/shown_text.h"

namespace engine {

namespace codec {
std::optional<std::string> Expect(bool ok, std::string_view what) {
  if (ok) return std::nullopt;
  return "expected " + std::string(what);
}

bool FitsFloat(const nlohmann::json& j) {
  return JsonFitsFloat(j);
}

// Tests the array's length first, then each element. With n = 3, [1, 2] fails on its size and [1,
// 2, 1e300] fails as out of range.
std::optional<std::string> CheckFloats(const nlohmann::json& j, std::size_t n) {
  if (!j.is_array() || j.size() != n)
    return "expected an array of " + std::to_string(n) + " numbers";
  for (const auto& e : j) {
    if (!e.is_number()) return "expected an array of " + std::to_string(n) + " numbers";
    if (!FitsFloat(e)) return "number out of range";
  }
  return std::nullopt;
}
}  // namespace codec

namespace {
// Throws on every lookup instead of returning null, so a codec that wrongly declares DataOnly
// fails at once rather than storing an empty reference.
class NoScene final : public ApplyContext {
 public:
  [[noreturn]] static void Refuse() {
    throw std::logic_error("a field read from its data alone asked for the scene");
  }
  GameObject* ResolveObject(std::string_view) const override { Refuse(); }
  Component* ResolveComponent(std::string_view,
                              const std::function<bool(const Component&)>&) const override {
    Refuse();
  }
  TemplateRef Template(std::string_view) const override { Refuse(); }
  AssetRef<AudioClip> Clip(std::string_view) const override { Refuse(); }
  AssetRef<Sprite> SpriteAsset(std::string_view) const override { Refuse(); }
  EventBinding Binding(const nlohmann::json&) const override { Refuse(); }
};
}  // namespace

const ApplyContext& NoSceneContext() {
  static const NoScene none;
  return none;
}

void FieldCodec<glm::quat>::Apply(glm::quat& m, const nlohmann::json& j, const ApplyContext&) {
  m = Quat::Euler(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

void FieldCodec<Handle<GameObject>>::Apply(Handle<GameObject>& m, const nlohmann::json& j,
                                           const ApplyContext& ctx) {
  m = j.is_null() ? Handle<GameObject>()
                  : Handle<GameObject>(ctx.ResolveObject(j.get_ref<const std::string&>()));
}

// An id that fn returns unchanged keeps its handle as it is; only a changed id is looked up again.
void FieldCodec<Handle<GameObject>>::Remap(Handle<GameObject>& m, const RemapFn& fn) {
  const HandleId to = fn(m.id());
  if (to != m.id()) m = Handle<GameObject>(dynamic_cast<GameObject*>(ResolveHandle(to)));
}

std::optional<std::string> FieldCodec<Event>::Check(const nlohmann::json& j,
                                                    const CheckContext& ctx) {
  if (!j.is_array()) return "expected " + Kind();
  for (std::size_t i = 0; i < j.size(); ++i) {
    const auto& b = j[i];
    const std::string at = "[" + std::to_string(i) + "]: ";
    // Each contains() comes before its lookup because operator[] on a const JSON object must not
    // be given a missing key.
    if (!b.is_object() || !b.contains("target") || !b["target"].is_string() ||
        !b.contains("component") || !b["component"].is_string() || !b.contains("op") ||
        !b["op"].is_string()) {
      return at + "expected {\"target\": path, \"component\": type, \"op\": name}";
    }
    for (auto& [k, v] : b.items()) {
      if (k != "target" && k != "component" && k != "op" && k != "args") {
        return at + "unknown key " + ShownText(k);
      }
    }
    // "args" may be left out, which means a call without arguments; CheckBinding then sees an
    // empty array.
    nlohmann::json args = b.contains("args") ? b["args"] : nlohmann::json::array();
    if (!args.is_array()) return at + "\"args\" must be an array";
    if (auto e = ctx.CheckBinding(b["target"].get<std::string>(), b["component"].get<std::string>(),
                                  b["op"].get<std::string>(), args)) {
      return at + *e;
    }
  }
  return std::nullopt;
}

// Replaces the bindings only; listeners added from code stay.
void FieldCodec<Event>::Apply(Event& m, const nlohmann::json& j, const ApplyContext& ctx) {
  m.bindings().clear();
  for (const auto& b : j) m.AddBinding(ctx.Binding(b));
}

// Object handles can sit in a binding's fixed arguments as well as in its target, so both are
// rewritten. Listeners are left alone.
void FieldCodec<Event>::Remap(Event& m, const RemapFn& fn) {
  for (EventBinding& b : m.bindings()) {
    const HandleId to = fn(b.target.id());
    if (to != b.target.id())
      b.target = Handle<Component>(dynamic_cast<Component*>(ResolveHandle(to)));
    for (Value& v : b.args) {
      if (auto* h = std::get_if<Handle<GameObject>>(&v)) {
        const HandleId t = fn(h->id());
        if (t != h->id()) *h = Handle<GameObject>(dynamic_cast<GameObject*>(ResolveHandle(t)));
      }
    }
  }
}

}  // namespace engine
