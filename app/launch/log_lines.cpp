/*
 * Turns the --log word into a LogLines value and recognises SDK lines by how they begin.
 */
#include "app/launch/log_lines.h"

#include <array>
#include <string>

#include "app/launch/input_error.h"
#include "engine/text/shown_text.h"

namespace app {

LogLines ParseLogLines(std::string_view text) {
  if (text == "sdk") return LogLines::Sdk;
  if (text == "game") return LogLines::Game;
  if (text == "all") return LogLines::All;
  if (text == "none") return LogLines::None;
  // Words are matched exactly, case included. Warnings has no word of its own, so "warnings" ends
  // here too.
  throw InputError("--log: expected sdk, game, all or none, got " +
                   engine::ShownText(std::string(text)));
}

bool IsSdkLine(std::string_view text) {
  // The SDK's own log function writes "Kavaro: "; its helpers write these beginnings.
  static constexpr std::array<std::string_view, 11> kStarts = {
      "Kavaro",
      "SDK VERSION:",
      "App open ad",
      "Admob App open",
      "Plugins Initialized",
      "Firebase Custom Logs",
      "AdDurationKey:",
      "[FirebaseHelper]",
      "Low memory warning received.",
      "Failed to get device temperature",
      "Error opening Android WiFi settings"};
  // The array size must equal the number of entries: a spare slot would be an empty view, which
  // every text starts with.
  for (std::string_view s : kStarts) {
    if (text.starts_with(s)) return true;
  }
  return false;
}

}  // namespace app
