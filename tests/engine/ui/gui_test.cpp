#include "engine/ui/gui.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/ui_fixture.h"

namespace {

class Hud : public engine::Component {
 public:
  int frame = 0;
  void OnGUI() override {
    ++frame;
    engine::GUI::Box({0, 0, 200, 60}, "");
    engine::GUI::Label({10, 10, 180, 20}, "frame " + std::to_string(frame));
  }
};

class GuiTest : public uitest::UiFixture {};

TEST_F(GuiTest, LabelsAreCollectedPerGuiPass) {
  StartEmpty();
  engine().CreateObject("Hud").AddComponent<Hud>();
  for (int f = 1; f <= 2; ++f) {
    engine().RunFrame();
    const auto& labels = ui().guiLabels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].kind, engine::GuiLabel::Kind::Box);
    EXPECT_EQ(labels[1].kind, engine::GuiLabel::Kind::Label);
    EXPECT_EQ(labels[1].text, "frame " + std::to_string(f));
    EXPECT_EQ(labels[1].rect, (engine::Rect{10, 10, 180, 20}));
  }
}

}  // namespace
