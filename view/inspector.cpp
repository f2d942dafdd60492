/*
 * Shows a Dear ImGui debugging view of a running engine and collects what the person asks of the
 * run. OnEvent feeds SDL events to ImGui, and Draw builds and renders one whole ImGui frame from
 * them; both do nothing while the inspector is hidden. A click in Hierarchy sets selected_, which
 * the Object window reads later in the same Draw. Pause, step, speed and time scale are only
 * written into RunControls, for the caller to carry out. The SDK text is cached in sdk_ and
 * rebuilt at intervals, while the other windows read their data on each call.
 */
#include "view/inspector.h"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/type_info.h"
#include "platform/ads/ad_answers.h"
#include "platform/ads/ad_inventory.h"
#include "platform/android/notification_stand_in.h"
#include "platform/core/services.h"
#include "platform/firebase/firebase_stand_in.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/revenue/revenue_ledger.h"
#include "sdk/startup/sdk_report.h"

namespace view {

// The context has to exist before the IO settings, the style and the two backends, since all of
// them store their state in it. The GL context passed in must accept GLSL 3.30 shaders.
Inspector::Inspector(SDL_Window* window, void* context) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  // With no ini file ImGui neither loads nor saves window layout, so the FirstUseEver positions in
  // Draw apply anew in each launch.
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window, context);
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

// Undoes the constructor in reverse: the backends keep their data in the ImGui context, so it goes
// last.
Inspector::~Inspector() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

// While hidden, events are not even forwarded, so ImGui gathers no input for a frame that Draw
// will not build. While shown, ImGui sees each event, but the result is true only for mouse or
// keyboard events that ImGui wants; window events and the like are always left to the caller.
bool Inspector::OnEvent(const SDL_Event& event) {
  if (!visible_) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_MOUSEMOTION:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

// Draws one object as a tree row and calls itself for the children while the row is open, so a
// collapsed branch costs only its top row.
void Inspector::Hierarchy(engine::GameObject& o) {
  const bool leaf = o.childCount() == 0;
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  // ImGui treats a leaf as always open, so the block below still runs for it: no children to draw,
  // but the TreePop is needed.
  if (leaf) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_.Get() == &o) flags |= ImGuiTreeNodeFlags_Selected;
  if (!o.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(140, 140, 140, 255));
  // The object's address is the row's ID, so siblings of the same name open and close separately.
  const bool open = ImGui::TreeNodeEx(static_cast<void*>(&o), flags, "%s%s", o.name().c_str(),
                                      o.activeSelf() ? "" : "  (inactive)");
  // Popped before the children are drawn, so each row picks its own colour. The condition must be
  // the same as at the push, or ImGui's style stack goes out of balance.
  if (!o.activeInHierarchy()) ImGui::PopStyleColor();
  // IsItemClicked asks about the last item drawn, so this has to come before the recursion adds
  // more rows.
  if (ImGui::IsItemClicked()) selected_ = engine::Handle<engine::GameObject>(&o);
  if (open) {
    for (std::size_t i = 0; i < o.childCount(); ++i) Hierarchy(o.child(i));
    ImGui::TreePop();
  }
}

void Inspector::Draw(engine::Engine& engine, const TraceTail* trace, RunControls& controls,
                     int drawCalls) {
  // Leaving before NewFrame keeps frames paired: each one begun here reaches Render at the end.
  if (!visible_) return;
  engine::Engine::Scope scope(engine);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  const ImVec2 size = ImGui::GetIO().DisplaySize;

  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(size.x * 0.28f, size.y * 0.6f), ImGuiCond_FirstUseEver);
  ImGui::Begin("Scene");
  ImGui::Text("frame %lld  t %.2f s  scale %.2f  draw calls %d",
              static_cast<long long>(engine.time().frameCount), engine.time().unscaledTime,
              static_cast<double>(engine.time().timeScale), drawCalls);
  ImGui::Checkbox("pause", &controls.paused);
  ImGui::SameLine();
  // Only set here and never reset; whoever runs the step has to clear it.
  if (ImGui::Button("step")) controls.stepOnce = true;
  ImGui::SliderInt("speed", &controls.speed, 1, 16);
  // The slider starts from the engine's present value each time, so it follows changes made by the
  // game. The changed flag is raised only when the person moves it, which lets the caller tell a
  // request from a mere display.
  float scale = engine.time().timeScale;
  if (ImGui::SliderFloat("time scale", &scale, 0.0f, 4.0f)) {
    controls.timeScale = scale;
    controls.timeScaleChanged = true;
  }
  ImGui::Separator();
  for (engine::GameObject* root : engine.Roots()) Hierarchy(*root);
  ImGui::End();

  // Fits under the Scene window with gaps of 8 pixels: in a window 1000 high, Scene ends at 608,
  // this one starts at 616, is 376 high and ends at 992.
  ImGui::SetNextWindowPos(ImVec2(8, size.y * 0.6f + 16), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(size.x * 0.28f, size.y * 0.4f - 24), ImGuiCond_FirstUseEver);
  ImGui::Begin("Object");
  // Get is asked again on each draw and the pointer is not kept; null leads to the hint below.
  if (engine::GameObject* o = selected_.Get()) {
    const glm::vec3 p = o->transform().position();
    ImGui::Text("%s", o->Path().c_str());
    ImGui::Text("tag %s  layer %d  active %s", o->tag().c_str(), o->layer(),
                o->activeInHierarchy() ? "yes" : "no");
    ImGui::Text("position %.2f %.2f %.2f", p.x, p.y, p.z);
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
      const engine::Component& c = o->component(i);
      // ImGui hides what follows "##" but counts it in the ID, so two components of one type get
      // separate headers. The one at index 2 has "##2" at its end.
      const std::string title =
          fmt::format("{}{}##{}", c.typeName(), c.enabled() ? "" : " (disabled)", i);
      if (ImGui::CollapsingHeader(title.c_str())) {
        for (const engine::FieldInfo& f : c.type().fields) {
          ImGui::BulletText("%s: %s", f.name.c_str(), f.kind.c_str());
        }
      }
    }
  } else {
    ImGui::TextUnformatted("select an object in the scene");
  }
  ImGui::End();

  ImGui::SetNextWindowPos(ImVec2(size.x * 0.62f, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(size.x * 0.37f, size.y * 0.45f), ImGuiCond_FirstUseEver);
  ImGui::Begin("SDK");
  // Counts engine frames, not displayed ones. sdkFrame_ starts at -1000, so the first draw at
  // frame 0 already qualifies (0 + 1000 >= 30); the next rebuild comes at frame 30.
  if (engine.time().frameCount - sdkFrame_ >= 30) {
    sdkFrame_ = static_cast<int>(engine.time().frameCount);
    const sdk::SdkReport r = sdk::CollectSdkReport(engine);
    // Assigns where the later steps append, which throws away the previous report.
    sdk_ = fmt::format(
        "consent: {}\nremote config: {}\nsplash: {}\napp-open ads: {}\n"
        "revenue: {:.6f} USD\n",
        r.consent.empty() ? "-" : r.consent, r.remoteConfigTaken ? "taken" : "shipped",
        r.splashEnd.empty() ? "not ended" : r.splashEnd, r.appOpenAdsShown, r.adRevenue);
    if (const sdk::Kavaro* k = sdk::Kavaro::Instance().Get()) {
      sdk_ +=
          fmt::format("session {}, day {}\n", k->getSDKsessionNumber(), k->UserDayPlayingTheGame);
    }
    const sdk::RevenueLedger& ledger = engine.State<sdk::RevenueLedger>();
    sdk_ += fmt::format("lifetime revenue {:.6f} USD (this launch {:.6f}), last threshold {}\n",
                        ledger.lifetimeTotal(), ledger.thisLaunch(),
                        ledger.lastThreshold().empty() ? "none" : ledger.lastThreshold());
    for (const auto& [name, value] : sdk::RevenueLedger::OneDayThresholds()) {
      // A threshold of zero would count as reached with no revenue at all, hence the second test.
      sdk_ += fmt::format("  {} at {:.6f} USD{}\n", name, value,
                          ledger.lifetimeTotal() >= value && value > 0.0 ? " (reached)" : "");
    }
    // The remote values a read gets now: activated from the server, else the app's defaults.
    const auto& firebase = platform::Services::Of(engine).Get<platform::FirebaseStandIn>();
    std::map<std::string, std::pair<std::string, const char*>> values;
    for (const auto& [key, value] : firebase.defaultValues()) values[key] = {value, "default"};
    // Runs after the defaults so that it overwrites them: a key present in both is listed once,
    // marked remote. The map also sorts the list by key.
    for (const auto& [key, value] : firebase.activeValues()) values[key] = {value, "remote"};
    sdk_ += "remote values in force:\n";
    for (const auto& [key, value] : values) {
      // Keeps a value within 60 bytes: one of 60 stays whole, one of 61 becomes its first 57 and
      // three dots.
      const std::string shown =
          value.first.size() > 60 ? value.first.substr(0, 57) + "..." : value.first;
      sdk_ += fmt::format("  {} = {} ({})\n", key, shown, value.second);
    }
    for (const auto& [key, v] : r.ads.rows) {
      const auto& [format, network, placement] = key;
      sdk_ += fmt::format("{} {} {}: {} shown, {} clicks, {} failed, {:.6f} USD\n", format, network,
                          placement, v.impressions, v.clicks, v.failures, v.revenue);
    }
    // Each ad format per network as its latest record leaves it.
    if (trace != nullptr) {
      // Keyed by network, then format. Lines are read front to back, so a later record replaces
      // the state set by an earlier one.
      std::map<std::pair<std::string, std::string>, std::string> states;
      for (const std::string& line : trace->lines()) {
        if (TraceKind(line) != "ad") continue;
        // Parsing with exceptions off turns a malformed line into a discarded value, which is no
        // object and is skipped below.
        const nlohmann::json r = nlohmann::json::parse(line, nullptr, false);
        if (!r.is_object() || !r.contains("format") || !r.contains("network")) continue;
        // An answer outranks the call it belongs to: a record with the answer "loaded" gives
        // "loaded", one with only the call "show" gives "showing".
        const std::string step = r.contains("answer") ? r.value("answer", "") : r.value("call", "");
        std::string state;
        if (step == "load") state = "loading";
        if (step == "loaded") state = "loaded";
        if (step == "show" || step == "displayed") state = "showing";
        if (step == "closed") state = "closed";
        if (step == "failed" || step == "loadFailed" || step == "showFailed") state = "failed";
        // A step not named above leaves the ad's earlier state standing.
        if (!state.empty()) states[{r.value("network", ""), r.value("format", "")}] = state;
      }
      for (const auto& [key, state] : states) {
        sdk_ += fmt::format("{} {}: {}\n", key.first, key.second, state);
      }
    }
    const auto& notes =
        platform::Services::Of(engine).Get<platform::NotificationStandIn>().scheduled();
    for (const auto& [id, n] : notes) {
      sdk_ +=
          fmt::format("notification {} \"{}\" at {}\n", id, n.title,
                      engine::DateTime::FromUnix(n.fireUnixSeconds, n.offsetMinutes).ToString());
    }
  }
  ImGui::TextUnformatted(sdk_.c_str());
  // Read on every draw, outside the cached text, so an ad appears and vanishes here without
  // waiting for the next rebuild.
  for (const platform::AdAnswers::Showing& s : engine.State<platform::AdAnswers>().showing()) {
    ImGui::Text("on screen: %s %s %s", s.network.c_str(),
                std::string(platform::FormatName(s.format)).c_str(), s.unit.c_str());
  }
  ImGui::End();

  // The analytics service's debug view: the events it accepted, newest first, with their
  // parameters as they were typed.
  ImGui::SetNextWindowPos(ImVec2(size.x * 0.30f, size.y * 0.6f + 16), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(size.x * 0.31f, size.y * 0.4f - 24), ImGuiCond_FirstUseEver);
  ImGui::Begin("Analytics");
  {
    const auto& events = platform::Services::Of(engine).Get<platform::FirebaseStandIn>().events();
    ImGui::Text("Firebase: %zu events", events.size());
    ImGui::BeginChild("events");
    int shown = 0;
    // Walks from the back and stops at 100 events, which bounds the cost of a draw however long
    // the list grows.
    for (auto it = events.rbegin(); it != events.rend() && shown < 100; ++it, ++shown) {
      std::string line = it->name;
      for (const platform::Param& p : it->parameters) {
        std::string value;
        switch (p.kind) {
          case platform::Param::Kind::String:
            // The quotes tell a text from a number: "5" is a string parameter, 5 an integer one.
            value = '"' + p.text + '"';
            break;
          case platform::Param::Kind::Long:
            value = std::to_string(p.integer);
            break;
          case platform::Param::Kind::Double:
            value = fmt::format("{}", p.number);
            break;
        }
        line += fmt::format("  {}={}", p.name, value);
      }
      ImGui::TextUnformatted(line.c_str());
    }
    // ImGui requires EndChild after BeginChild whatever BeginChild returned, so neither this call
    // nor the one for the trace is conditional.
    ImGui::EndChild();
  }
  ImGui::End();

  ImGui::SetNextWindowPos(ImVec2(size.x * 0.62f, size.y * 0.45f + 16), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(size.x * 0.37f, size.y * 0.55f - 24), ImGuiCond_FirstUseEver);
  ImGui::Begin("Trace");
  ImGui::InputText("kind", filter_, sizeof filter_);
  ImGui::BeginChild("lines");
  if (trace != nullptr) {
    const auto& lines = trace->lines();
    int shown = 0;
    for (auto it = lines.rbegin(); it != lines.rend() && shown < 200; ++it) {
      // The whole kind has to match: typing "a" hides lines of kind "ad". An empty filter lets all
      // lines through.
      if (filter_[0] != '\0' && TraceKind(*it) != filter_) continue;
      ImGui::TextUnformatted(it->c_str());
      // Counted only for lines that pass the filter, so a rare kind can still fill up to 200 rows
      // from far back in the tail.
      ++shown;
    }
  }
  ImGui::EndChild();
  ImGui::End();

  ImGui::Render();
  // Draws into whatever framebuffer is bound, so the game's picture must already be there for the
  // windows to lie over it.
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace view
