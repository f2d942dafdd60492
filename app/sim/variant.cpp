/*
 * Turns a NAME=FILE option into a checked Variant whose values are ready to be served by key.
 * FromOption splits the option and reads the file, then Parse checks the JSON and fills the
 * values. Faults in either step surface while the options are read, before a run starts using the
 * variant.
 */
#include "app/sim/variant.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/launch/input_error.h"
#include "app/sim/checked_json.h"
#include "engine/text/shown_text.h"
#include "sdk/config/placeholder.h"

namespace app::sim {

Variant Variant::Default() {
  Variant v;
  v.name = "default";
  return v;
}

// Splits at the first '=', so the file part may itself contain one: "a=x=y.json" names variant "a"
// and file "x=y.json".
Variant Variant::FromOption(const std::string& option) {
  const auto eq = option.find('=');
  const std::string name = eq == std::string::npos ? std::string() : option.substr(0, eq);
  const bool nameOk =
      !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
      });
  // The name is tested first: without an '=' it is empty, so the test stops there and never
  // computes eq + 1 from npos.
  if (!nameOk || eq + 1 >= option.size()) {
    throw InputError(
        "--variant: expected NAME=FILE with a NAME of letters, digits, '_', '-' or "
        "'.', got " +
        engine::ShownText(option));
  }
  const std::string file = option.substr(eq + 1);
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw InputError("--variant " + engine::ShownText(name) + ": " + file +
                     ": cannot read the file");
  std::ostringstream ss;
  ss << in.rdbuf();
  return Parse(name, file, ss.str());
}

Variant Variant::Parse(const std::string& name, const std::string& file, const std::string& text) {
  const CheckedJson in(file, text);
  in.ExpectObject(in.root(), "", {"AdsConfig", "LTVjson_Android"});
  Variant v;
  v.name = name;
  v.file = file;
  v.text = text;
  for (const auto& [key, value] : in.root().items()) {
    if (key == "AdsConfig" && !value.is_object() && !value.is_string()) {
      in.Fail(key, "an object of placements (or its text)");
    }
    if (key == "LTVjson_Android" && !value.is_object() && !value.is_string()) {
      in.Fail(key, "an object (or its text)");
    }
    // A string is stored as its content and an object as its compact JSON text, so both spellings
    // of a configuration end up as text in the same form. The type checks above must come first,
    // as dump() would accept a number or a list as well.
    v.values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    // A placement configuration the SDK would refuse would leave every launch on the shipped
    // one: the variant would measure nothing.
    std::string why;
    if (key == "AdsConfig" && !sdk::ParseRoot(v.values[key], why)) {
      in.Fail(key, "a placement configuration the SDK takes: " + why);
    }
  }
  return v;
}

}  // namespace app::sim
