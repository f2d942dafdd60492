/*
 * Checks the list of labels and boxes that components draw through engine::GUI. A frame calls
 * OnGUI, the calls fill the list in drawing order, and guiLabels() returns what the latest pass
 * drew. The last test starts passes by hand with BeginGui to reach the reuse of stored labels.
 */
#include "engine/ui/gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ui_fixture.h"

namespace {

// Counts its own OnGUI calls and shows the number, so a pass that was skipped or run twice would
// change the text.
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
    // Still two in the second frame: a new pass replaces the labels of the one before instead of
    // adding to them.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].kind, engine::GuiLabel::Kind::Box);
    EXPECT_EQ(labels[1].kind, engine::GuiLabel::Kind::Label);
    EXPECT_EQ(labels[1].text, "frame " + std::to_string(f));
    EXPECT_EQ(labels[1].rect, (engine::Rect{10, 10, 180, 20}));
  }
}

// Draws what `plan` holds for the current pass: a label per text, a box for texts starting '#'.
class PlannedHud : public engine::Component {
 public:
  std::vector<std::string> plan;
  void OnGUI() override {
    for (std::size_t i = 0; i < plan.size(); ++i) {
      // Rows are 20 high, so entry 2 starts at y = 40, and the position also reveals the drawing
      // order.
      const engine::Rect rect{0, 20.0f * static_cast<float>(i), 100, 20};
      if (plan[i].starts_with('#')) {
        engine::GUI::Box(rect, plan[i]);
      } else {
        engine::GUI::Label(rect, plan[i]);
      }
    }
  }
};

TEST_F(GuiTest, EachPassShowsExactlyWhatItDrewWhetherMoreLessOrOther) {
  StartEmpty();
  auto& hud = engine().CreateObject("Hud").AddComponent<PlannedHud>();
  // The passes repeat, shrink, empty, change kind and grow again, so text, kind or position left
  // over from an earlier pass would show.
  const std::vector<std::vector<std::string>> passes = {
      {"a", "b", "c"},
      {"a", "b", "c"},
      {"a"},
      {},
      {"#box", "a long text past the short form", "x"},
      {"b", "#box"},
      {"a", "b", "c", "d"},
  };
  for (std::size_t p = 0; p < passes.size(); ++p) {
    SCOPED_TRACE("pass " + std::to_string(p));
    hud.plan = passes[p];
    engine().RunFrame();
    const auto labels = ui().guiLabels();
    ASSERT_EQ(labels.size(), passes[p].size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
      EXPECT_EQ(labels[i].text, passes[p][i]);
      EXPECT_EQ(labels[i].kind, passes[p][i].starts_with('#') ? engine::GuiLabel::Kind::Box
                                                              : engine::GuiLabel::Kind::Label);
      EXPECT_EQ(labels[i].rect.y, 20.0f * static_cast<float>(i));
    }
  }
}

TEST_F(GuiTest, ALabelMayShowTheTextOfAnotherLabelOfThePass) {
  StartEmpty();
  engine::UiSystem& gui = ui();
  gui.BeginGui();
  engine::GUI::Label({0, 0, 10, 10}, "a text long enough to live outside the string itself");
  // The text passed in may be the very string held in the list that is being added to. Forty more
  // labels make the list grow, which must not spoil the text before it is copied.
  for (int i = 0; i < 40; ++i) engine::GUI::Label({0, 0, 10, 10}, gui.guiLabels()[0].text);
  ASSERT_EQ(gui.guiLabels().size(), 41u);
  for (const engine::GuiLabel& label : gui.guiLabels())
    EXPECT_EQ(label.text, gui.guiLabels()[0].text);
  gui.BeginGui();  // the next pass writes over the kept labels
  engine::GUI::Label({0, 0, 10, 10}, "x");
  // The same again over stored labels: the first now holds "x", and each older long text must be
  // replaced by it.
  for (int i = 0; i < 40; ++i) engine::GUI::Label({0, 0, 10, 10}, gui.guiLabels()[0].text);
  ASSERT_EQ(gui.guiLabels().size(), 41u);
  for (const engine::GuiLabel& label : gui.guiLabels()) EXPECT_EQ(label.text, "x");
}

}  // namespace
