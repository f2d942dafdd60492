/*
 * Declares the window subcommand's options and turns the typed text into a running session and an
 * exit code. AddWindowCommand binds each option to a WindowArgs field; after parsing,
 * RunWindowCommand converts these into WindowOptions, with numbers going through WholeNumber and
 * paths through PathOf. It then builds a WindowSession, runs it to the end and maps the outcome to
 * an exit code. Bad values leave as InputError, and only a missing display is handled here.
 */
#include "app/window/window_command.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "app/launch/exit_codes.h"
#include "app/launch/input_error.h"
#include "app/launch/whole_number.h"
#include "app/window/window_session.h"
#include "engine/text/shown_text.h"
#include "game/level_selection/level_selection.h"

namespace app {

namespace {

// Tells an option that was not given (none) from one given with an empty value (an error), which
// the stored string alone cannot show.
std::optional<std::filesystem::path> PathOf(const CLI::App& c, const std::string& option,
                                            const std::string& value) {
  if (c.count(option) == 0) return std::nullopt;
  if (value.empty()) throw InputError(option + ": expected a path, got an empty value");
  return std::filesystem::path(value);
}

}  // namespace

// CLI11 keeps references to the fields of `a` and writes them while parsing, so `a` must outlive
// the parse. Numbers are bound as strings, which leaves their range checks and messages to
// RunWindowCommand.
void AddWindowCommand(CLI::App& cli, WindowArgs& a) {
  CLI::App* w = cli.add_subcommand(
      "window", "Play launches of the game in a window, in real time, with your own hands");
  w->add_option("--world", a.world, "World file (JSON); default: the embedded default world");
  w->add_option("--content", a.content, "Content folder; default: the embedded content");
  w->add_option("--script", a.script, "Input script to play (see docs/script.md)");
  w->add_option("--trace", a.trace, "Write the trace (JSON lines) to this file");
  w->add_option("--prefs", a.prefs, "Preferences store file; default: as for play");
  w->add_option("--seed", a.seed, "Random seed of the first launch")->capture_default_str();
  w->add_option("--scene", a.scene, "Start scene, by name or build index; default: 0");
  w->add_option("--level", a.level, "Story level the scene navigator carries (1-based)");
  // expected(1) makes each --until take a single value, so it does not swallow the arguments after
  // it, and TakeAll gathers the values of repeated uses instead of refusing them.
  w->add_option("--until", a.until, "Stop condition, repeatable: scene:NAME, time:SECONDS, quit")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  w->add_option("--launches", a.launches, "Launches in a row on one preferences store")
      ->capture_default_str();
  w->add_option("--size", a.size, "Window size WIDTHxHEIGHT in pixels")->capture_default_str();
  w->add_option("--speed", a.speed, "Engine frames per displayed frame")->capture_default_str();
  w->add_option("--keymap", a.keymap, "Key map file (JSON); default: content/keymap.json");
  w->add_option("--screenshot", a.screenshots,
                "FRAME=FILE, repeatable: save the picture drawn at that engine frame as PNG")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  w->add_flag("--autopilot", a.autopilot, "Let the autopilot play until you take over (default)");
  w->add_flag("--no-autopilot", a.noAutopilot, "Do not let the autopilot play");
  w->add_flag("--fullscreen", a.fullscreen, "Fill the screen");
  w->add_flag("--unlock-all", a.unlockAll,
              "Unlock every story level in the store first, as the game's own unlock does");
  w->add_flag("--inspector", a.inspector, "Show the inspector from the start (F1 toggles it)");
  w->add_flag("--quiet", a.quiet, "Print nothing on stdout (no progress, no summary)");
}

// Converts and checks the options before the session is built, so a malformed number or stop
// condition ends the command before a window can open.
int RunWindowCommand(const CLI::App& c, const WindowArgs& a, std::ostream& out, std::ostream& err) {
  WindowOptions o;
  PlayOptions& p = o.play;
  p.world = PathOf(c, "--world", a.world);
  p.content = PathOf(c, "--content", a.content);
  p.script = PathOf(c, "--script", a.script);
  p.trace = PathOf(c, "--trace", a.trace);
  p.prefs = PathOf(c, "--prefs", a.prefs);
  o.keymap = PathOf(c, "--keymap", a.keymap);
  // Unlike the other paths, the store falls back to a default file, so a session started from this
  // command has a store path.
  if (!p.prefs) p.prefs = DefaultPrefsFile();
  p.launch.seed = WholeNumber("--seed", a.seed, 0, std::numeric_limits<uint64_t>::max());
  p.launch.startScene = a.scene;
  if (c.count("--level") > 0) {
    // As in play: with a start scene the level is the navigator's; else the player picks a story
    // level in the menus, like a person.
    if (c.count("--scene") > 0) {
      // The upper limit is the largest int, so the narrowing cast keeps the value.
      p.launch.level = static_cast<int>(WholeNumber(
          "--level", a.level, 1, static_cast<uint64_t>(std::numeric_limits<int>::max())));
    } else {
      p.launch.chosenLevel = static_cast<int>(WholeNumber(
          "--level", a.level, 1, static_cast<uint64_t>(game::LevelSelection::kAllLevels)));
    }
  }
  p.unlockAll = a.unlockAll;
  for (const std::string& u : a.until) p.launch.until.push_back(StopCondition::Parse(u));
  // Both flags are kept apart so that giving the two together can be refused. After this check
  // --autopilot adds nothing, as playing by autopilot is already the default.
  if (a.autopilot && a.noAutopilot) {
    throw InputError("--autopilot and --no-autopilot: give one of them");
  }
  p.launch.autopilot = !a.noAutopilot;
  p.launches = static_cast<int>(WholeNumber("--launches", a.launches, 1, 1000000));
  // Splits at the first 'x': "1200x540" gives "1200" and "540". Anything after a second 'x' stays
  // in the height text, for WholeNumber to judge.
  const std::size_t x = a.size.find('x');
  if (x == std::string::npos) {
    throw InputError("--size: expected WIDTHxHEIGHT (such as 1200x540), got " +
                     engine::ShownText(a.size));
  }
  o.width = static_cast<int>(WholeNumber("--size width", a.size.substr(0, x), 1, 16384));
  o.height = static_cast<int>(WholeNumber("--size height", a.size.substr(x + 1), 1, 16384));
  o.speed = static_cast<int>(WholeNumber("--speed", a.speed, 1, 1000));
  o.fullscreen = a.fullscreen;
  o.inspector = a.inspector;
  for (const std::string& s : a.screenshots) {
    // The first '=' separates the two parts, so a file name may contain more: "300=a=b.png" saves
    // frame 300 to "a=b.png". An empty file name is refused here, and an empty frame is left to
    // WholeNumber.
    const std::size_t eq = s.find('=');
    if (eq == std::string::npos || eq + 1 == s.size()) {
      throw InputError("--screenshot: expected FRAME=FILE (such as 300=menu.png), got " +
                       engine::ShownText(s));
    }
    const auto frame = static_cast<int64_t>(
        WholeNumber("--screenshot frame", s.substr(0, eq), 0,
                    static_cast<uint64_t>(std::numeric_limits<int64_t>::max())));
    // Assignment by frame means a second --screenshot for the same frame replaces the first.
    o.screenshots[frame] = s.substr(eq + 1);
  }
  // Declared outside the try so that it lives on for the run. The try covers the construction
  // alone, and InputError passes through it to the caller.
  std::unique_ptr<WindowSession> session;
  try {
    // With --quiet the session gets no progress stream at all. Warnings and errors still go to
    // `err`.
    session = std::make_unique<WindowSession>(o, a.quiet ? nullptr : &out);
  } catch (const view::NoDisplayError& e) {
    err << "onslaught window: " << e.what()
        << "; on a machine without a display run it under xvfb-run (xvfb-run -a onslaught "
           "window ...)\n";
    return kExitBadInput;
  }
  const PlaySummary summary = session->Run();
  if (!a.quiet) out << summary.Format();
  // Pictures asked for at frames the run never reached are still in the session's list. They bring
  // a warning only and do not change the exit code.
  for (const auto& [frame, file] : session->screenshotsLeft()) {
    err << "onslaught window: warning: --screenshot " << frame << "=" << file.string()
        << ": the run ended after " << summary.frames << " frames, before that frame\n";
  }
  // The exit code goes by the first trouble found in this order: an OpenGL failure, lost writes,
  // then an unmet goal. A run that both lost writes and missed its goal therefore returns
  // kExitLostWrites.
  if (!session->glFailure().empty()) {
    err << "onslaught window: " << session->glFailure()
        << "; the launch ended as the app's quit does and the store keeps what was written\n";
    return kExitFailure;
  }
  if (summary.lostWrites > 0) {
    err << "onslaught: " << summary.lostWrites << " write" << (summary.lostWrites == 1 ? "" : "s")
        << " to the preferences store failed, so progress was not saved: " << summary.lostWrite
        << '\n';
    return kExitLostWrites;
  }
  if (!summary.reachedGoal()) return kExitNoGoal;
  return kExitOk;
}

}  // namespace app
