/*
 * Reads looks.json into a Looks value, starting from the built-in defaults and replacing only what
 * the file gives. FromContent fetches the text and Parse walks it section by section, with Reader
 * doing the checks of shape and type. Each failed check throws ContentError with the file and the
 * place, so no partly read Looks gets out. ParseColour and the primitive names can also be used on
 * their own and report failure with an empty optional.
 */
#include "view/looks.h"

#include <nlohmann/json.hpp>

#include "engine/json/json_text.h"
#include "engine/text/shown_text.h"

namespace view {

namespace {

using nlohmann::json;

// In the order of Primitive: both lookups below cast between the index and the enum.
constexpr std::array<std::string_view, kPrimitiveCount> kPrimitiveNames = {
    "box", "sphere", "capsule", "cylinder", "plane", "navmesh"};

std::string Expected() {
  std::string s;
  for (std::string_view n : kPrimitiveNames) s += (s.empty() ? "" : ", ") + std::string(n);
  return s;
}

// Holds the file name so that each check needs only the place. The checks return the value they
// tested, which lets them wrap an access directly.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  // Marked noreturn so that the compiler knows the code after a failed check is not reached, as
  // with *c in ColourOf.
  [[noreturn]] void Fail(const std::string& place, const std::string& what) const {
    throw engine::ContentError(file_, place, what);
  }

  // Returns the argument itself, not a copy, so the result is valid only as long as the parsed
  // document.
  const json& Object(const json& j, const std::string& place) const {
    if (!j.is_object()) Fail(place, "expected an object");
    return j;
  }
  float Number(const json& j, const std::string& place) const {
    if (!j.is_number()) Fail(place, "expected a number");
    return j.get<float>();
  }
  Colour ColourOf(const json& j, const std::string& place) const {
    if (!j.is_string()) Fail(place, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    const std::string text = j.get<std::string>();
    const std::optional<Colour> c = ParseColour(text);
    if (!c) {
      Fail(place, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + engine::ShownText(text));
    }
    return *c;
  }
  std::array<float, 3> Vector(const json& j, const std::string& place) const {
    if (!j.is_array() || j.size() != 3) Fail(place, "expected three numbers [x, y, z]");
    // The index goes into the place, so a bad second entry is reported as, say,
    // "light.direction[1]".
    return {Number(j[0], place + "[0]"), Number(j[1], place + "[1]"), Number(j[2], place + "[2]")};
  }
  // Makes a misspelt key an error instead of a setting silently ignored: "color" inside "fog" is
  // refused and the message lists colour, start and end. Call it after Object, since it walks the
  // keys of an object.
  void Keys(const json& j, const std::string& place,
            std::initializer_list<std::string_view> allowed) const {
    for (const auto& [key, value] : j.items()) {
      bool known = false;
      std::string list;
      for (std::string_view a : allowed) {
        known = known || key == a;
        list += (list.empty() ? "" : ", ") + std::string(a);
      }
      if (!known)
        Fail(place, "unknown key " + engine::ShownText(key) + " (expected: " + list + ")");
    }
  }

 private:
  std::string file_;
};

}  // namespace

std::optional<Primitive> PrimitiveFromName(std::string_view name) {
  for (std::size_t i = 0; i < kPrimitiveNames.size(); ++i) {
    if (kPrimitiveNames[i] == name) return static_cast<Primitive>(i);
  }
  return std::nullopt;
}

std::string_view PrimitiveName(Primitive p) {
  return kPrimitiveNames.at(static_cast<std::size_t>(p));
}

std::optional<Colour> ParseColour(std::string_view text) {
  // The length is tested first, so text[0] is not read from an empty text.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 1, so the six-digit form is opaque.
  std::array<float, 4> v{1.0f, 1.0f, 1.0f, 1.0f};
  // i steps over pairs of digits and k over the channels. "#FF8000" gives the bytes 255, 128 and
  // 0, so about 1.0, 0.502 and 0.0, with alpha left at 1.
  for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
    int byte = 0;
    for (std::size_t d = i; d < i + 2; ++d) {
      const char c = text[d];
      int n = 0;
      if (c >= '0' && c <= '9') {
        n = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        n = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        n = c - 'A' + 10;
      } else {
        return std::nullopt;
      }
      // The first digit is the high one: "80" goes from 8 to 8 * 16 + 0 = 128.
      byte = byte * 16 + n;
    }
    v[k] = static_cast<float>(byte) / 255.0f;
  }
  return Colour{v[0], v[1], v[2], v[3]};
}

Looks Looks::Parse(const std::string& file, const std::string& text) {
  json root;
  try {
    root = engine::ParseJsonText(text);
  } catch (const engine::JsonTextError& e) {
    throw engine::ContentError(file, e.place(), e.what());
  }
  const Reader r(file);
  r.Object(root, "the top level");
  r.Keys(root, "the top level", {"sky", "fog", "light", "renderer", "objects", "ui", "minimap"});
  Looks looks;
  if (root.contains("sky")) looks.sky = r.ColourOf(root["sky"], "sky");
  if (root.contains("renderer")) looks.rendererColour = r.ColourOf(root["renderer"], "renderer");
  if (root.contains("fog")) {
    const json& f = r.Object(root["fog"], "fog");
    r.Keys(f, "fog", {"colour", "start", "end"});
    if (f.contains("colour")) looks.fog = r.ColourOf(f["colour"], "fog.colour");
    if (f.contains("start")) looks.fogStart = r.Number(f["start"], "fog.start");
    if (f.contains("end")) looks.fogEnd = r.Number(f["end"], "fog.end");
    // Tested after both are read, against the default for one that is missing: a "start" of 400
    // alone fails, because "end" is still 320. Equal values fail too.
    if (!(looks.fogEnd > looks.fogStart)) r.Fail("fog", "expected \"end\" beyond \"start\"");
  }
  if (root.contains("light")) {
    const json& l = r.Object(root["light"], "light");
    r.Keys(l, "light", {"direction", "colour", "ambient"});
    if (l.contains("direction")) looks.lightDirection = r.Vector(l["direction"], "light.direction");
    if (l.contains("colour")) looks.lightColour = r.ColourOf(l["colour"], "light.colour");
    if (l.contains("ambient")) looks.ambient = r.Number(l["ambient"], "light.ambient");
  }
  if (root.contains("objects")) {
    const json& list = root["objects"];
    if (!list.is_array()) r.Fail("objects", "expected an array of looks");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string place = "objects[" + std::to_string(i) + "]";
      const json& o = r.Object(list[i], place);
      r.Keys(o, place,
             {"name", "component", "tag", "path", "primitive", "colour", "size", "offset"});
      Look look;
      // Counts the matching keys present. The loop overwrites look on each hit, but any count
      // other than one is refused afterwards, so a rule ends with exactly one kind of match.
      int matches = 0;
      for (auto [key, by] :
           {std::pair{"name", Look::By::Name}, std::pair{"component", Look::By::Component},
            std::pair{"tag", Look::By::Tag}, std::pair{"path", Look::By::Path}}) {
        if (!o.contains(key)) continue;
        ++matches;
        if (!o[key].is_string() || o[key].get<std::string>().empty()) {
          r.Fail(place + "." + key, "expected a non-empty text");
        }
        look.by = by;
        look.value = o[key].get<std::string>();
        look.match = std::string(key) + " " + look.value;
      }
      if (matches != 1) {
        r.Fail(place, "expected exactly one of \"name\", \"component\", \"tag\", \"path\"");
      }
      if (o.contains("primitive")) {
        const json& p = o["primitive"];
        // A value that is not a string becomes nullopt here and shares the error for an unknown
        // name; the message then shows its JSON text.
        const std::optional<Primitive> prim =
            p.is_string() ? PrimitiveFromName(p.get<std::string>()) : std::nullopt;
        if (!prim) {
          r.Fail(place + ".primitive",
                 "expected one of " + Expected() + ", got " +
                     engine::ShownText(p.is_string() ? p.get<std::string>() : p.dump()));
        }
        look.primitive = prim;
      }
      // The colour is the only required part besides the match; primitive, size and offset keep
      // their defaults when absent.
      if (!o.contains("colour")) r.Fail(place, "expected a \"colour\"");
      look.colour = r.ColourOf(o["colour"], place + ".colour");
      if (o.contains("size")) {
        look.size = r.Vector(o["size"], place + ".size");
        for (float s : *look.size) {
          if (!(s > 0.0f)) r.Fail(place + ".size", "expected sizes above 0");
        }
      }
      if (o.contains("offset")) look.offset = r.Vector(o["offset"], place + ".offset");
      // Appended in file order, which matters because the first matching rule wins.
      looks.objects.push_back(std::move(look));
    }
  }
  if (root.contains("minimap")) {
    const json& m = root["minimap"];
    if (!m.is_array() || m.size() != 4)
      r.Fail("minimap", "expected a rectangle [x, y, width, height]");
    std::array<float, 4> rect{};
    for (std::size_t k = 0; k < 4; ++k) rect[k] = r.Number(m[k], "minimap");
    // Only width and height are limited; x and y may be negative.
    if (!(rect[2] > 0.0f && rect[3] > 0.0f))
      r.Fail("minimap", "expected a width and height above 0");
    looks.minimap = rect;
  }
  if (root.contains("ui")) {
    const json& list = root["ui"];
    if (!list.is_object()) r.Fail("ui", "expected an object of paths and rectangles");
    // The JSON object yields its keys sorted, so looks.ui is ordered by path and not as written in
    // the file.
    for (const auto& [path, rect] : list.items()) {
      const std::string place = "ui." + path;
      if (!rect.is_array() || rect.size() != 4) {
        r.Fail(place, "expected a rectangle [x, y, width, height]");
      }
      UiPlace p;
      p.path = path;
      for (std::size_t k = 0; k < 4; ++k) p.rect[k] = r.Number(rect[k], place);
      if (!(p.rect[2] > 0.0f && p.rect[3] > 0.0f))
        r.Fail(place, "expected a width and height above 0");
      looks.ui.push_back(std::move(p));
    }
  }
  return looks;
}

// A missing file is a normal case and gives the defaults, while a file that is present but wrong
// throws from Parse. The content's origin is put before the file name so that the error tells
// which content it came from.
Looks Looks::FromContent(const engine::Content& content) {
  const std::optional<std::string> text = content.File(kFile);
  if (!text) return Looks{};
  return Parse(content.origin() + "/" + kFile, *text);
}

}  // namespace view
