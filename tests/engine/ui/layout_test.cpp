/*
 * Checks where UI rectangles land in world space, which graphics lie under a point or a finger,
 * and which event system is current. The fixture builds one canvas, panel and badge, and the tests
 * change that hierarchy and ask again. Corner and raycast queries are made straight after a
 * change, mostly without a frame in between, so they must answer from the hierarchy as it stands.
 * Finger queries need a frame first, because touches enter through the input step.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "ui/ui_fixture.h"

using engine::GameObject;
using engine::Handle;
using engine::InputSystem;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Compares in the order GetWorldCorners fills the array, clockwise from bottom-left. The tolerance
// of 1e-3 absorbs float rounding in the transform chain, and the corner name tells which one
// failed.
void ExpectCorners(const RectTransform& rt, const std::array<Vector3, 4>& expected) {
  std::array<Vector3, 4> c;
  rt.GetWorldCorners(c);
  const char* names[] = {"bottom-left", "top-left", "top-right", "bottom-right"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(c[i].x, expected[i].x, 1e-3f) << names[i];
    EXPECT_NEAR(c[i].y, expected[i].y, 1e-3f) << names[i];
  }
}

// An 800x600 screen; a panel stretched over the canvas with 50 px margins, (50,50)..(750,550);
// a badge anchored to the panel's top-right corner, pivot top-right, 10 px in from it.
class LayoutTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    StartEmpty();
    ui().SetScreenSize(800, 600);
    canvas_ = Handle<GameObject>(MakeCanvas());
    GameObject& panel = engine().CreateObject("Panel", &*canvas_);
    auto& p = panel.AddComponent<RectTransform>();
    p.anchorMin = {0, 0};
    p.anchorMax = {1, 1};
    // With the anchors spread over the whole canvas, sizeDelta is added to the parent's size: 800
    // - 100 = 700 wide and 600 - 100 = 500 high, centred, hence the 50 px margins.
    p.sizeDelta = {-100, -100};
    // Leaves the badge as the one graphic here that catches pointers, so a finger on the bare
    // panel counts as off the UI.
    panel.AddComponent<engine::Image>().raycastTarget = false;
    panel_ = Handle<GameObject>(panel);
    GameObject& badge = engine().CreateObject("Badge", &panel);
    auto& b = badge.AddComponent<RectTransform>();
    b.anchorMin = b.anchorMax = b.pivot = {1, 1};
    // Both anchors meet in one point, so sizeDelta is the size itself. The pivot lands at (750 -
    // 10, 550 - 10) = (740, 540) and the badge reaches left and down from there to (640, 490).
    b.sizeDelta = {100, 50};
    b.anchoredPosition = {-10, -10};
    badge.AddComponent<engine::Image>();
    badge_ = Handle<RectTransform>(b);
  }
  Handle<GameObject> canvas_, panel_;
  Handle<RectTransform> badge_;
};

TEST_F(LayoutTest, WorldCornersFollowAnchorsPivotsAndParents) {
  // A rect is relative to its own pivot: the panel's central pivot gives -350 and -250, the
  // badge's top-right pivot gives -100 and -50.
  EXPECT_EQ(panel_->GetComponent<RectTransform>()->rect(), (engine::Rect{-350, -250, 700, 500}));
  EXPECT_EQ(badge_->rect(), (engine::Rect{-100, -50, 100, 50}));
  ExpectCorners(*badge_, {Vector3(640, 490, 0), Vector3(640, 540, 0), Vector3(740, 540, 0),
                          Vector3(740, 490, 0)});

  // A child filling the badge, with the badge scaled 2x about its pivot (740, 540).
  GameObject& fill = engine().CreateObject("Fill", &badge_->gameObject());
  auto& f = fill.AddComponent<RectTransform>();
  f.anchorMin = {0, 0};
  f.anchorMax = {1, 1};
  f.sizeDelta = {0, 0};
  // Scaling leaves the pivot corner in place and doubles the reach from it: 740 - 200 = 540 and
  // 540 - 100 = 440. The child has to pick this up from its parent.
  badge_->transform().SetLocalScale({2, 2, 1});
  ExpectCorners(
      f, {Vector3(540, 440, 0), Vector3(540, 540, 0), Vector3(740, 540, 0), Vector3(740, 440, 0)});

  // The screen size drives the canvas.
  badge_->transform().SetLocalScale({1, 1, 1});
  // The panel's right edge moves to 1000 - 50 = 950, so the badge's right edge follows to 940,
  // while its heights stay the same.
  ui().SetScreenSize(1000, 600);
  ExpectCorners(*badge_, {Vector3(840, 490, 0), Vector3(840, 540, 0), Vector3(940, 540, 0),
                          Vector3(940, 490, 0)});
  EXPECT_THROW(ui().SetScreenSize(0, 600), std::invalid_argument);
}

TEST_F(LayoutTest, PointerIsOverUiPerFingerOnlyOnGraphicsThatCatchIt) {
  // EventSystem::current() is empty until one exists, and the queries below go through it.
  engine().CreateObject("Events").AddComponent<engine::EventSystem>();
  Frame([](InputSystem& in) {
    in.TouchDown(0, {700, 500});  // on the badge
    in.TouchDown(1, {100, 100});  // on the panel, which lets pointers through
  });
  auto over = [](int finger) {
    return engine::EventSystem::current()->IsPointerOverGameObject(finger);
  };
  EXPECT_TRUE(over(0));
  EXPECT_FALSE(over(1));
  EXPECT_FALSE(over(2));                                                   // not touching
  EXPECT_TRUE(engine::EventSystem::current()->IsPointerOverGameObject());  // first touch

  // Each case takes the badge out of the pointer's way by a different route and then puts it back,
  // so the cases can share one scene and one held touch.
  struct Case {
    const char* what;
    std::function<void()> change, undo;
  };
  const std::vector<Case> cases = {
      {"canvas group lets pointers through",
       [this] { panel_->AddComponent<engine::CanvasGroup>().blocksRaycasts = false; },
       [this] { engine().Destroy(*panel_->GetComponent<engine::CanvasGroup>()); }},
      {"canvas disabled", [this] { canvas_->GetComponent<engine::Canvas>()->SetEnabled(false); },
       [this] { canvas_->GetComponent<engine::Canvas>()->SetEnabled(true); }},
      {"badge inactive", [this] { badge_->gameObject().SetActive(false); },
       [this] { badge_->gameObject().SetActive(true); }},
      {"not a raycast target",
       [this] { badge_->GetComponent<engine::Image>()->raycastTarget = false; },
       [this] { badge_->GetComponent<engine::Image>()->raycastTarget = true; }},
      {"world-space canvas",
       [this] {
         canvas_->GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
       },
       [this] {
         canvas_->GetComponent<engine::Canvas>()->renderMode =
             engine::RenderMode::ScreenSpaceOverlay;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    // No frame has run since the change, so the answer cannot come from a result stored in the
    // last frame.
    EXPECT_FALSE(over(0));
    c.undo();
    // Finger 0 was not lifted, so it still rests on the badge when this frame has settled the
    // undo.
    Frame();
    EXPECT_TRUE(over(0));
  }
}

// Graphics under a point come topmost first: later in the hierarchy above earlier, a child
// above its parent, as the hierarchy stands at each raycast (graphics added, moved or
// destroyed since the last one included).
TEST_F(LayoutTest, RaycastOrderFollowsTheHierarchyAsItChanges) {
  // Makes an image stretched over its whole parent, so that every one of them lies under the
  // tested point and order alone decides the result.
  const auto cover = [this](const char* name, GameObject* parent) -> GameObject& {
    GameObject& o = engine().CreateObject(name, parent != nullptr ? parent : &*canvas_);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    o.AddComponent<engine::Image>();
    return o;
  };
  const auto hits = [this] {
    std::vector<std::string> names;
    // (400, 300) is the middle of the 800x600 screen.
    for (engine::Graphic* g : ui().RaycastAll({400, 300})) names.push_back(g->gameObject().name());
    return names;
  };
  GameObject& a = cover("A", nullptr);
  cover("Inner", &a);
  cover("B", nullptr);
  EXPECT_EQ(hits(), (std::vector<std::string>{"B", "Inner", "A"}));

  // Moving A behind B in sibling order takes Inner along, so both now come out above B.
  a.transform().SetAsLastSibling();
  EXPECT_EQ(hits(), (std::vector<std::string>{"Inner", "A", "B"}));
  cover("C", nullptr);
  EXPECT_EQ(hits(), (std::vector<std::string>{"C", "Inner", "A", "B"}));
  // Only A's image goes. The object and its child stay, so Inner must still be hit, both before
  // and after the frame that follows.
  engine().Destroy(*a.GetComponent<engine::Image>());
  EXPECT_EQ(hits(), (std::vector<std::string>{"C", "Inner", "B"}));
  Frame();
  EXPECT_EQ(hits(), (std::vector<std::string>{"C", "Inner", "B"}));

  // Kept-alive objects are walked after the scene's.
  GameObject& kept = MakeCanvas("Kept");
  cover("K", &kept);
  engine().DontDestroyOnLoad(kept);
  // This canvas is created after Kept but stays in the scene. K still comes out on top, which
  // shows that being kept alive outweighs creation order.
  cover("L", &MakeCanvas("Later"));
  EXPECT_EQ(hits(), (std::vector<std::string>{"K", "L", "C", "Inner", "B"}));
}

TEST_F(LayoutTest, EventSystemCurrentIsTheLatestEnabledOne) {
  EXPECT_FALSE(engine::EventSystem::current());
  auto& first = engine().CreateObject("A").AddComponent<engine::EventSystem>();
  auto& second = engine().CreateObject("B").AddComponent<engine::EventSystem>();
  EXPECT_EQ(engine::EventSystem::current(), Handle<engine::EventSystem>(second));
  // Disabling the latest one hands the role back to the earlier one, which was enabled all along.
  second.SetEnabled(false);
  EXPECT_EQ(engine::EventSystem::current(), Handle<engine::EventSystem>(first));
  // Using an empty handle throws a typed error that a test can catch.
  EXPECT_THROW(Handle<engine::EventSystem>()->currentSelectedGameObject(),
               engine::NullReferenceError);
}

}  // namespace
