/*
 * Provides the common ground of the app tests: a test fixture, a probe component, file helpers and
 * a temporary folder. AppTest registers the components before each test, so that content loaded
 * afterwards can name LaunchProbe in its scenes. The engine then drives the probe through its
 * start, update and focus calls, while buttons and scripts reach it through the registered
 * operations. What the probe does goes to the preferences, the log and the scene, where a test can
 * read it back from the store, the engine or the trace.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/launch/app.h"
#include "app/launch/registration.h"
#include "engine/content/content.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/device/device_info.h"
#include "engine/meta/registry.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/register_ui.h"

namespace apptest {

// A component of the fixture content: counts launches in the store, reveals an object after a
// while, and offers operations for buttons and scripts.
class LaunchProbe : public engine::Component {
 public:
  int total = 0;
  int focusChanges = 0;
  engine::Handle<engine::GameObject> reveal;
  float revealAfter = 0.0f;

  void Start() override {
    auto& prefs = engine().prefs();
    // A key not stored yet reads as 0, so the first start writes 1.
    prefs.SetInt("Launches", prefs.GetInt("Launches") + 1);
  }
  void Update() override {
    // The time counts from the scene's load. The object's state is read in each update, so one
    // hidden again after that time is shown again by the next update.
    if (reveal && !reveal->activeSelf() && engine().time().timeSinceLevelLoad >= revealAfter) {
      reveal->SetActive(true);
    }
  }
  void OnApplicationFocus(bool focused) override {
    ++focusChanges;
    engine::Debug::Log(focused ? "focus regained" : "focus lost");
  }
  void Add(int n) {
    total += n;
    engine::Debug::Log("add " + std::to_string(n));
  }
  void Next() {
    engine().scenes().LoadSceneAsync(engine().scenes().GetActiveScene().buildIndex() + 1);
  }
  void Quit() { engine().Quit(); }
  // Overwrites the stored value, so a lower level also lowers it.
  void Unlock(int level) { engine().prefs().SetInt("LevelsUnlocked", level); }
  void Say(std::string text) { engine::Debug::LogWarning(text); }
  void Scale(float s) { engine().SetTimeScale(s); }
  void Hide(engine::Handle<engine::GameObject> o) {
    if (o) o->SetActive(false);
  }
  void Fail() { throw std::runtime_error("probe failure"); }
  void Remember(std::string text) { engine().prefs().SetString("Note", text); }
};

// Runs before each AppTest test on the one global registry, so it has to bear being repeated. The
// names given here are the ones content and scripts use, as in LaunchProbe.Add.
inline void RegisterTestComponents() {
  app::RegisterComponents();
  engine::RegisterUiComponents(engine::Registry::Global());
  engine::Registry::Global()
      .Register<LaunchProbe>("LaunchProbe")
      .Field("total", &LaunchProbe::total)
      .Field("reveal", &LaunchProbe::reveal)
      .Field("revealAfter", &LaunchProbe::revealAfter)
      .Op("Add", &LaunchProbe::Add)
      .Op("Next", &LaunchProbe::Next)
      .Op("Quit", &LaunchProbe::Quit)
      .Op("Unlock", &LaunchProbe::Unlock)
      .Op("Say", &LaunchProbe::Say)
      .Op("Scale", &LaunchProbe::Scale)
      .Op("Hide", &LaunchProbe::Hide)
      .Op("Fail", &LaunchProbe::Fail)
      .Op("Remember", &LaunchProbe::Remember);
}

inline std::filesystem::path FixtureDir() {
  return std::filesystem::path(ONSLAUGHT_FIXTURES_DIR) / "app";
}
inline std::filesystem::path FixtureContentDir() {
  return FixtureDir() / "content";
}

// Gives an empty string for a file that cannot be opened, so a caller that must tell missing from
// empty has to check for the file itself.
inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// The lines of a trace that contain `needle`.
inline std::vector<std::string> Lines(const std::string& trace, const std::string& needle = "") {
  std::vector<std::string> out;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    // An empty needle is found at position 0 of each line, so the default returns them all.
    if (line.find(needle) != std::string::npos) out.push_back(line);
  }
  return out;
}

// A fresh folder per test and process, removed afterwards.
class TempDir {
 public:
  // Needs a running test, whose name it takes. Two in one test share a path, so making the second
  // empties the first one's folder.
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      // Parameterised tests have slashes in their names, as in Table/BadInputTest, which would
      // otherwise make nested folders.
      if (c == '/') c = '_';
    }
    // The process id keeps runs of one test in several build trees at once apart.
    path_ = std::filesystem::path(::testing::TempDir()) /
            ("onslaught_app_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy's destructor would remove the folder while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestComponents(); }

  static std::shared_ptr<const engine::Content> FixtureContent() {
    return engine::Content::LoadDirectory(FixtureContentDir());
  }

  // Null when there is no object at the path "Probe" or when it carries no LaunchProbe.
  static LaunchProbe* Probe(app::App& app) {
    engine::GameObject* o = app.engine().FindByPath("Probe");
    return o != nullptr ? o->GetComponent<LaunchProbe>() : nullptr;
  }
};

}  // namespace apptest
