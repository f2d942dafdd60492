#pragma once

#include <map>
#include <string>

namespace app::sim {

// A remote configuration a run plays its population under: the values the remote-config
// stand-in serves by key ("AdsConfig", "LTVjson_Android"), each replacing the default world's.
struct Variant {
  std::string name;  // letters, digits, '_', '-', '.'
  std::string file;  // where it was read ("" for the default variant)
  std::string text;  // the file's text, kept to recognise a run of the same inputs
  std::map<std::string, std::string> values;

  // The run's only variant when none is given: the default world's served values.
  static Variant Default();
  // "NAME=FILE" from the command line: reads and checks the file. Throws InputError
  // ("FILE:LINE:COLUMN: PLACE: expected ...", or naming the option for a bad NAME=FILE).
  static Variant FromOption(const std::string& option);
  static Variant Parse(const std::string& name, const std::string& file, const std::string& text);
};

}  // namespace app::sim
