#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/ui_system.h"

namespace uitest {

// Records what UI events call on it.
class Sink : public engine::Component {
 public:
  std::vector<std::string> marks;
  std::vector<float> floats;
  std::vector<bool> bools;
  void Mark(std::string s) { marks.push_back(std::move(s)); }
  void TakeFloat(float v) { floats.push_back(v); }
  void TakeBool(bool v) { bools.push_back(v); }
};

class UiFixture : public enginetest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterUiComponents(engine::Registry::Global());
    engine::Registry::Global()
        .Register<Sink>("Sink")
        .Op("Mark", &Sink::Mark)
        .Op("TakeFloat", &Sink::TakeFloat)
        .Op("TakeBool", &Sink::TakeBool);
  }

  engine::InputSystem& input() { return engine().State<engine::InputSystem>(); }
  engine::UiSystem& ui() { return engine().State<engine::UiSystem>(); }

  // One frame whose input step is what the test drives, then ProcessClicks (ahead of the frame's
  // own call, to see the refused clicks).
  std::vector<engine::RefusedClick> Frame(std::function<void(engine::InputSystem&)> drive = {}) {
    std::vector<engine::RefusedClick> refused;
    engine().SetInputStep([&] {
      if (drive) drive(input());
      refused = ui().ProcessClicks();
    });
    engine().RunFrame();
    engine().SetInputStep({});
    return refused;
  }

  // A screen-space canvas at the root.
  engine::GameObject& MakeCanvas(const std::string& name = "Canvas") {
    engine::GameObject& o = engine().CreateObject(name);
    o.AddComponent<engine::RectTransform>();
    o.AddComponent<engine::Canvas>();
    return o;
  }

  // An image whose bottom-left corner sits at `at` in its parent's rectangle.
  engine::GameObject& MakeImage(engine::GameObject& parent, const std::string& name,
                                engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject& o = engine().CreateObject(name, &parent);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    o.AddComponent<engine::Image>();
    return o;
  }

  engine::Button& MakeButton(engine::GameObject& parent, const std::string& name,
                             engine::Vector2 at, engine::Vector2 size) {
    return MakeImage(parent, name, at, size).AddComponent<engine::Button>();
  }
};

}  // namespace uitest
