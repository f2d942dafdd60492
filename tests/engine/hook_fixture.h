#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/engine_fixture.h"

namespace enginetest {

// Code a test hands to the steps of the Hook components on objects of a given name.
struct Hooks {
  using Fn = std::function<void(engine::Component&)>;
  std::unordered_map<std::string, Fn> awake, enable, disable, destroy;
};

inline Hooks& hooks() {
  return engine::Engine::Current().State<Hooks>();
}

// A component whose creation, enable, disable and destroy steps run the test's code.
class Hook : public engine::Component {
 public:
  void Awake() override { Run(hooks().awake); }
  void OnEnable() override { Run(hooks().enable); }
  void OnDisable() override { Run(hooks().disable); }
  void OnDestroy() override { Run(hooks().destroy); }

 private:
  void Run(const std::unordered_map<std::string, Hooks::Fn>& fns) {
    auto it = fns.find(name());
    if (it != fns.end()) {
      Hooks::Fn fn = it->second;  // the step may change the table
      fn(*this);
    }
  }
};

class HookFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Registry::Global().Register<Hook>("Hook");
  }
  // Log lines of the given level from now on.
  std::vector<std::string>& Watch(engine::LogLevel level) {
    engine().log().AddListener([this, level](engine::LogLevel l, const std::string& text) {
      if (l == level) watched_.push_back(text);
    });
    return watched_;
  }

 private:
  std::vector<std::string> watched_;
};

}  // namespace enginetest
