/*
 * Plays one or more launches of the game in a window, joining the simulation, the person's input,
 * drawing, sound and the trace. The constructor checks the inputs, opens the window and only then
 * touches the store and the trace file. Run calls Frame until the session is over; Frame handles
 * events, advances the engine through StepOne, then draws and swaps. When a launch ends, StepOne
 * records it and opens the next through OpenLaunch, which replaces app_. Closing the window and a
 * fatal OpenGL error share one path: closed_ is set and a later step quits the launch.
 */
#include "app/window/window_session.h"

#include <epoxy/gl.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/launch/embedded_content.h"
#include "app/launch/input_error.h"
#include "app/launch/progress_view.h"
#include "app/launch/registration.h"
#include "app/launch/store_start.h"
#include "engine/meta/registry.h"
#include "engine/prefs/preferences_store.h"
#include "platform/ads/ad_answers.h"
#include "view/minimap.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr double kSecondsPerDay = 86400.0;

std::string ReadKeyMap(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    throw InputError("--keymap: " + file.string() + " is not a readable file");
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) throw InputError("--keymap: cannot read " + file.string());
  return text.str();
}

// Existing files are compared by identity, so a link and its target count as the same. If either
// is missing, as an output often is, the normalised paths are compared, which makes
// "out/../t.json" equal to "t.json".
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

}  // namespace

WindowSession::WindowSession(WindowOptions options, std::ostream* progress)
    : options_(std::move(options)), progress_(progress) {
  RegisterComponents();
  const PlayOptions& p = options_.play;
  // The ranges are checked here as well as in the command, so they also hold for options built in
  // another way.
  if (p.launches < 1) {
    throw InputError("--launches: expected 1 or more, got " + std::to_string(p.launches));
  }
  if (options_.width < 1 || options_.width > 16384 || options_.height < 1 ||
      options_.height > 16384) {
    throw InputError("--size: expected a width and height from 1 to 16384, got " +
                     std::to_string(options_.width) + "x" + std::to_string(options_.height));
  }
  if (options_.speed < 1 || options_.speed > 1000) {
    throw InputError("--speed: expected 1 to 1000 frames per displayed frame, got " +
                     std::to_string(options_.speed));
  }
  // Every input is read and checked before the window opens.
  content_ = p.content ? engine::Content::LoadDirectory(*p.content) : EmbeddedContent();
  worldData_ = p.world ? platform::World::Load(*p.world) : platform::World::Default();
  if (p.script) script_ = Script::Load(*p.script, &engine::Registry::Global());
  // A key map given by option wins over the one in the content. With neither, keys_ stays as it
  // was constructed.
  if (options_.keymap) {
    keys_ = view::KeyMap::Parse(options_.keymap->string(), ReadKeyMap(*options_.keymap));
  } else if (const std::optional<std::string> text = content_->File(view::KeyMap::kFile)) {
    keys_ = view::KeyMap::Parse(content_->origin() + "/" + view::KeyMap::kFile, *text);
  }
  looks_ = view::Looks::FromContent(*content_);
  // Opening the trace truncates its file, so it is compared with every input path while those
  // files are still untouched.
  if (p.trace) {
    for (const auto& [what, input] : std::vector<std::pair<std::string, std::optional<fs::path>>>{
             {"the world (--world)", p.world},
             {"the script (--script)", p.script},
             {"the preferences store (--prefs)", p.prefs},
             {"the key map (--keymap)", options_.keymap}}) {
      if (input && SameFile(*p.trace, *input)) {
        throw InputError("--trace: " + p.trace->string() + " is " + what +
                         "; refusing to overwrite it");
      }
    }
  }
  for (const auto& [frame, file] : options_.screenshots) {
    for (const std::optional<fs::path>& input : {p.world, p.script, p.prefs, options_.keymap}) {
      if (input && SameFile(file, *input)) {
        throw InputError("--screenshot: " + file.string() +
                         " is an input; refusing to overwrite it");
      }
    }
  }
  // Created closed on purpose: OpenLaunch(1) below wires the trace stream to this object, and the
  // file is opened only after the remaining checks.
  traceFile_ = std::make_shared<std::ofstream>();
  // Without the autopilot the person is at the screen from the start.
  personActed_ = !p.launch.autopilot;
  OpenLaunch(1);  // checks the scene, the conditions and the autopilot plan

  // The window, then the store and the trace: bad input and a missing display write nothing.
  window_ = std::make_unique<view::Window>("Onslaught", options_.width, options_.height,
                                           options_.fullscreen);
  if (p.prefs) store_ = engine::PreferencesStore::Open(*p.prefs, p.storeWait);
  // Skipped with unlockAll, as the levels are about to be unlocked anyway and a locked choice is
  // then no error.
  if (store_ && p.launch.chosenLevel && !p.unlockAll) {
    CheckChosenLevel(store_.get(), *p.launch.chosenLevel, "store " + StoreName(p.prefs, false));
  }
  if (store_ && p.unlockAll) UnlockAllLevels(*store_);
  if (p.trace) {
    std::error_code ec;
    // A failure to create the folder is ignored here because the open that follows fails too and
    // reports it.
    if (p.trace->has_parent_path()) fs::create_directories(p.trace->parent_path(), ec);
    traceFile_->open(*p.trace, std::ios::binary | std::ios::trunc);
    if (!*traceFile_) throw InputError("--trace: cannot write " + p.trace->string());
  }
  // The order follows the dependencies: the batch is built on the font, the renderers on looks_,
  // and the input bridge on keys_. The inspector needs the window to exist.
  font_ = std::make_unique<view::FontAtlas>(view::DefaultFont());
  batch_ = std::make_unique<view::Batch2D>(*font_);
  world_renderer_ = std::make_unique<view::WorldRenderer>(looks_);
  ui_ = std::make_unique<view::UiRenderer>(looks_);
  input_ = std::make_unique<view::InputBridge>(keys_);
  inspector_ = std::make_unique<view::Inspector>(window_->sdl(), window_->context());
  inspector_->Show(options_.inspector);
  if (options_.sound) sound_ = std::make_unique<view::SoundPlayer>();
  controls_.speed = options_.speed;
  // The first launch was opened before the store, so it receives it now. Later launches get it
  // inside OpenLaunch.
  if (store_) app_->UseStore(store_->Share());
  wallStart_ = std::chrono::steady_clock::now();
}

WindowSession::~WindowSession() = default;

// Builds the App for launch `index`, counted from 1, with its own seed and start time. The trace
// objects are made on the first call and reused, so all launches write to one stream.
void WindowSession::OpenLaunch(int index) {
  const PlayOptions& p = options_.play;
  LaunchOptions lo = p.launch;
  lo.index = index;
  // Each launch gets the next seed: with --seed 5 the third launch plays with 7.
  lo.seed = p.launch.seed + static_cast<uint64_t>(index - 1);
  // The notifications the previous launch left are handed on, so its result must be in totals_
  // before this is called.
  if (const LaunchResult* before = totals_.latest()) lo.notifications = before->notifications;
  platform::World launchWorld = worldData_;
  // Counted from the unchanged worldData_, not from the launch before: with 2 days between
  // launches the third starts 4 days, or 345600 seconds, after the first.
  launchWorld.startUnixSeconds += (index - 1) * worldData_.daysBetweenLaunches * kSecondsPerDay;
  if (!tail_) {
    // The trace goes through the inspector's tail on its way to the file.
    std::shared_ptr<std::ostream> file;
    // The aliasing constructor points at the stream while sharing ownership of traceFile_, so the
    // file object lives as long as the tail holds it. Without --trace the pointer stays null.
    if (p.trace) file = std::shared_ptr<std::ostream>(traceFile_, traceFile_.get());
    tail_ = std::make_unique<view::TraceTail>(file);
    trace_ = std::make_shared<std::ostream>(tail_.get());
  }
  // The trace stream only writes once the file is open (after the checks); until then the tail
  // passes to a closed file, which keeps nothing.
  if (world_renderer_) world_renderer_->Forget();  // its objects go with the launch before
  app_ = std::make_unique<App>(content_, launchWorld, lo, std::nullopt, trace_);
  if (script_) app_->SetScript(*script_);
  if (progress_ != nullptr) app_->SetObserver(std::make_shared<ProgressView>(*progress_));
  if (store_) app_->UseStore(store_->Share());
  launch_ = index;
  // The step reads app_ and the flags through `this` at call time, so the session must not move or
  // die while the app can run it. It returns whether the person has acted yet.
  app_->SetPersonStep([this] {
    engine::Engine& e = app_->engine();
    platform::AdAnswers& answers = e.State<platform::AdAnswers>();
    // The flag is kept in the engine's state, which is new with each launch, while personActed_
    // lasts for the session. Every later launch is thus told again that someone is present.
    if (!answers.personPresent() && personActed_) {
      answers.SetPersonPresent(true);
    }
    // input_ is created after ui_, so testing input_ is enough to know that both exist.
    if (input_) input_->Apply(e, *ui_);
    overlay_.Apply(e);
    return personActed_;
  });
}

// Advances the current launch by one engine frame and returns false once the whole session has
// ended. After a launch ends with more to come, app_ is already the next one, so callers must not
// keep references to the old engine.
bool WindowSession::StepOne() {
  if (over_) return false;
  if (closed_) {
    // Closing the window ends the launch as the app's quit does.
    app_->engine().Quit();
  }
  if (std::optional<LaunchResult> r = app_->Step()) {
    played_.AddLaunch(*r);
    // Must come before OpenLaunch, which reads the latest result for its notifications.
    totals_.Add(*r);
    // A closed window ends the session here even when further launches were asked for.
    if (closed_ || launch_ >= options_.play.launches) {
      over_ = true;
      wallSeconds_ =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
      trace_->flush();
      return false;
    }
    OpenLaunch(launch_ + 1);
  }
  return true;
}

bool WindowSession::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    if (!StepOne()) return false;
  }
  return true;
}

// Saves what the window currently holds, so callers draw just before calling it.
void WindowSession::Screenshot(const fs::path& file) {
  int w = 0, h = 0;
  const std::vector<unsigned char> pixels = window_->ReadPixels(w, h);
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  view::WritePng(file.string(), pixels, w, h);
}

// Offers an event to its takers in a fixed order: closing, the F1 and F12 keys, the inspector, the
// overlay, then the game's input. The first one that takes it ends the handling. Only events taken
// by the last two set personActed_, which is never cleared, so using the inspector does not count
// as taking over.
void WindowSession::HandleEvent(const SDL_Event& e) {
  const int w = window_->width(), h = window_->height();
  if (e.type == SDL_QUIT ||
      (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
    closed_ = true;
    return;
  }
  // Repeats of a held key are left out, otherwise holding F1 would flicker the inspector and
  // holding F12 would save a run of pictures.
  if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
    if (e.key.keysym.sym == SDLK_F1) {
      inspector_->Toggle();
      return;
    }
    if (e.key.keysym.sym == SDLK_F12) {
      const std::string file =
          "onslaught-frame-" + std::to_string(app_->engine().time().frameCount) + ".png";
      Draw();
      Screenshot(file);
      std::cout << "screenshot: " << file << '\n';
      return;
    }
  }
  if (inspector_->OnEvent(e)) return;
  if (overlay_.OnEvent(e, app_->engine(), w, h)) {
    personActed_ = true;
    return;
  }
  if (input_->OnEvent(e, w, h)) personActed_ = true;
}

// Paints from back to front: the world, then the minimap, interface and overlay gathered in batch_
// and flushed together, then the inspector. The flush must precede the inspector, which shows the
// draw-call count.
void WindowSession::Draw() {
  engine::Engine& e = app_->engine();
  const int w = window_->width(), h = window_->height();
  stats_ = {};
  world_renderer_->Draw(e, w, h, stats_);
  view::DrawMinimap(e, looks_, *world_renderer_, *batch_, w, h, stats_);
  ui_->Draw(e, w, h, input_->pointer(e), *batch_);
  overlay_.Draw(e, w, h, *batch_);
  stats_.drawCalls += batch_->Flush(w, h);
  inspector_->Draw(e, tail_.get(), controls_, stats_.drawCalls);
  // Applied once per change made in the inspector. Setting it on every frame would overwrite the
  // time scale the game sets itself.
  if (controls_.timeScaleChanged) {
    controls_.timeScaleChanged = false;
    engine::Engine::Scope scope(e);
    e.SetTimeScale(controls_.timeScale);
  }
}

// Runs one displayed frame, which may hold several engine frames, and returns false when the
// session is over.
bool WindowSession::Frame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  if (over_) return false;
  // A closed window steps even while paused, since the quit takes effect only through StepOne.
  if (!controls_.paused || controls_.stepOnce || closed_) {
    // A single step while paused advances one engine frame whatever the speed; otherwise `speed`
    // frames run before one picture is shown.
    const int frames = controls_.stepOnce && controls_.paused ? 1 : controls_.speed;
    controls_.stepOnce = false;
    for (int i = 0; i < frames && !over_; ++i) {
      StepOne();
      const int64_t frame = app_->engine().time().frameCount;
      // Checked after each engine frame, so at speed 10 a picture asked for at frame 305 is still
      // drawn at 305 and not at the next displayed frame. The list is in ascending frame order,
      // which lets the loop stop at the first later one. Saved entries are erased, and the rest
      // remain for screenshotsLeft().
      for (auto it = options_.screenshots.begin(); it != options_.screenshots.end();) {
        if (it->first > frame) break;
        Draw();
        Screenshot(it->second);
        it = options_.screenshots.erase(it);
      }
    }
  }
  if (over_) return false;
  Draw();
  if (sound_) sound_->Update(app_->engine());
  window_->Swap();
  CheckGl();
  return true;
}

void WindowSession::CheckGl() {
  // OpenGL can hold several error flags, so they are read until none is left. A lost context or
  // exhausted memory returns at once, as a lost context may go on reporting an error and never let
  // the loop end.
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    if (error == GL_CONTEXT_LOST || error == GL_OUT_OF_MEMORY) {
      // Nothing more can be drawn: the launch ends as the window's closing ends it.
      glFailure_ =
          error == GL_CONTEXT_LOST ? "the OpenGL context was lost" : "OpenGL ran out of memory";
      closed_ = true;
      return;
    }
    // Other errors tend to recur on every frame, so only the first is printed.
    if (!glWarned_) {
      glWarned_ = true;
      std::cerr << "onslaught window: warning: OpenGL error 0x" << std::hex << error << std::dec
                << " while drawing\n";
    }
  }
}

// Keeps real time by adding frameTime to a running deadline instead of sleeping a fixed while, so
// small oversleeps do not add up. At 1/60 s a frame that took 10 ms sleeps for about 6.7 ms. A
// delay of up to 250 ms is made up by running without sleep.
PlaySummary WindowSession::Run() {
  const double frameTime = options_.play.launch.frameTime;
  auto next = std::chrono::steady_clock::now();
  while (Frame()) {
    if (!options_.pace) continue;
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(frameTime));
    const auto now = std::chrono::steady_clock::now();
    if (next > now) {
      std::this_thread::sleep_until(next);
    } else if (now - next > std::chrono::milliseconds(250)) {
      next = now;  // far behind (a slow machine): do not run to catch up
    }
  }
  return summary();
}

// Closes a copy of the totals, so totals_ can still take launches and this may be called
// repeatedly. wallSeconds_ is set when the last launch ends.
PlaySummary WindowSession::summary() const {
  PlaySummary summary = played_;
  LaunchTotals totals = totals_;
  totals.Close();
  summary.TakeTotals(totals);
  summary.wallSeconds = wallSeconds_;
  return summary;
}

}  // namespace app
