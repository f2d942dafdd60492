/*
 * Paints the engine's screen-space UI into a 2D batch and remembers what it painted where. Draw
 * sorts the root canvases, then walks each tree from parent to child, finds a box for each object
 * and paints the components it knows. The boxes go into drawn_ in paint order, which
 * PlacedClickTarget searches backwards to find the topmost one under a point, and Find searches by
 * path. Both therefore answer for the latest Draw. Layout is worked out in engine screen pixels,
 * with y up, and turned into window pixels, with y down, just before painting.
 */
#include "view/ui_renderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/stable_sort.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "game/kits/joystick/virtual_joystick.h"
#include "platform/native/native_ad_view.h"

namespace view {

namespace {

constexpr float kColumnWidth = 640.0f;  // engine screen pixels of a fallback place
constexpr float kColumnHeight = 110.0f;
constexpr float kColumnGap = 24.0f;
constexpr float kSmallestText = 13.0f;  // window pixels: small labels stay readable

// k darkens the colour channels and leaves opacity alone; only alpha changes that, so a pressed
// control does not turn see-through.
Colour Mul(const Colour& a, float k, float alpha = 1.0f) {
  return {a.r * k, a.g * k, a.b * k, a.a * alpha};
}

// Multiplies the group alphas from the object upwards: 0.5 inside 0.8 gives 0.4, or 0.5 if the
// inner group ignores its parents. A disabled group is passed over along with its ignore flag.
float GroupAlpha(const engine::GameObject& o) {
  float alpha = 1.0f;
  for (const engine::GameObject* g = &o; g != nullptr; g = g->parent()) {
    const auto* group = g->GetComponent<engine::CanvasGroup>();
    if (group == nullptr || !group->enabled()) continue;
    alpha *= group->alpha;
    if (group->ignoreParentGroups) break;
  }
  return alpha;
}

// A label or icon inside a button counts as clickable through its ancestor. The climb ends at the
// nearest canvas, whose own components are still looked at.
bool Clickable(const engine::GameObject& o) {
  for (const engine::GameObject* g = &o; g != nullptr; g = g->parent()) {
    if (g->GetComponent<engine::Button>() != nullptr ||
        g->GetComponent<engine::Toggle>() != nullptr ||
        g->GetComponent<engine::EventTrigger>() != nullptr) {
      return true;
    }
    if (g->GetComponent<engine::Canvas>() != nullptr) break;
  }
  return false;
}

// Looks at the object and its direct children only; a text deeper down does not count, while an
// inactive or disabled one does.
bool HasText(const engine::GameObject& o) {
  if (o.GetComponent<engine::Text>() != nullptr) return true;
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    if (o.child(i).GetComponent<engine::Text>() != nullptr) return true;
  }
  return false;
}

// A colour of its own for each sprite name, so images with different sprites tell apart.
Colour SpriteColour(const std::string& name) {
  const std::size_t h = std::hash<std::string>{}(name);
  // The hue runs from 0 to just under 6, one unit per sector. A remainder of 90 gives hue 1.5, x
  // 0.5 and sector 1, so (0.5, 1, 0), which the last line turns into (0.475, 0.7, 0.25).
  const float hue = static_cast<float>(h % 360) / 60.0f;
  const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
  std::array<float, 3> c{};
  const int sector = static_cast<int>(hue);
  c = sector == 0   ? std::array<float, 3>{1, x, 0}
      : sector == 1 ? std::array<float, 3>{x, 1, 0}
      : sector == 2 ? std::array<float, 3>{0, 1, x}
      : sector == 3 ? std::array<float, 3>{0, x, 1}
      : sector == 4 ? std::array<float, 3>{x, 0, 1}
                    : std::array<float, 3>{1, 0, x};
  // Channels stay between 0.25 and 0.7, so white text remains readable on them.
  return {0.25f + 0.45f * c[0], 0.25f + 0.45f * c[1], 0.25f + 0.45f * c[2], 1.0f};
}

}  // namespace

// Scales both axes and flips y. The point (250, 500) of a 1000 x 2000 screen lands at (125, 750)
// in a 500 x 1000 window. Both parts of screenSize must be non-zero.
glm::vec2 ToWindow(const glm::vec2& screen, const glm::vec2& screenSize, int width, int height) {
  return {screen.x / screenSize.x * static_cast<float>(width),
          static_cast<float>(height) - screen.y / screenSize.y * static_cast<float>(height)};
}

// The inverse of ToWindow, so the window's width and height must be non-zero here.
glm::vec2 ToScreen(const glm::vec2& window, const glm::vec2& screenSize, int width, int height) {
  return {window.x / static_cast<float>(width) * screenSize.x,
          (static_cast<float>(height) - window.y) / static_cast<float>(height) * screenSize.y};
}

void UiRenderer::Draw(engine::Engine& engine, int width, int height, const UiPointer& pointer,
                      Batch2D& batch) {
  engine::Engine::Scope scope(engine);
  drawn_.clear();
  const glm::vec2 screen = engine.State<engine::UiSystem>().screenSize();
  const float sx = static_cast<float>(width) / screen.x;
  const float sy = static_cast<float>(height) / screen.y;
  // The smaller factor keeps text from outgrowing its box when the window's shape differs from the
  // screen's.
  const float textScale = std::min(sx, sy);
  // Engine screen rectangle (lower-left x, y, width, height) to window pixels.
  auto toWindow = [&](float x, float y, float w, float h) {
    // The upper edge, y + h, becomes the box's y, because window y counts down from the top.
    return Box2{x * sx, static_cast<float>(height) - (y + h) * sy, w * sx, h * sy};
  };

  std::vector<engine::Canvas*> roots;
  for (engine::Canvas* c : engine.FindObjectsOfType<engine::Canvas>()) {
    // A nested canvas is reached through its root's children; listing it here as well would paint
    // it twice.
    if (c->isActiveAndEnabled() && c->isScreenSpace() && &c->rootCanvas() == c) roots.push_back(c);
  }
  engine::StableSort(roots, [](engine::Canvas* a, engine::Canvas* b) {
    const bool ao = a->renderMode == engine::RenderMode::ScreenSpaceOverlay;
    const bool bo = b->renderMode == engine::RenderMode::ScreenSpaceOverlay;
    // Canvases that are not overlays come first, so overlays end up on top whatever their
    // sortingOrder. Ties keep the order in which they were found.
    if (ao != bo) return !ao;
    return a->sortingOrder < b->sortingOrder;
  });

  std::map<const engine::GameObject*, int> column;       // fallback places taken under each parent
  std::map<const engine::GameObject*, float> columnTop;  // where a panel's column starts
  // Handles an object before its children, so children paint over it and come later in drawn_. It
  // is a std::function because it has to call itself.
  std::function<void(engine::GameObject&, const Box2*)> visit = [&](engine::GameObject& o,
                                                                    const Box2* parentBox) {
    // An inactive object hides its whole subtree.
    if (!o.activeInHierarchy()) return;
    const auto* rt = o.GetComponent<engine::RectTransform>();
    auto* image = o.GetComponent<engine::Image>();
    auto* text = o.GetComponent<engine::Text>();
    auto* toggle = o.GetComponent<engine::Toggle>();
    auto* slider = o.GetComponent<engine::Slider>();
    const auto* native = o.GetComponent<platform::NativeAdView>();
    const bool graphic = image != nullptr || text != nullptr || toggle != nullptr ||
                         slider != nullptr || native != nullptr ||
                         o.GetComponent<engine::Button>() != nullptr;
    std::optional<Box2> box;
    bool placed = false;
    const std::string path = o.Path();
    if (rt != nullptr) {
      std::array<engine::Vector3, 4> c{};
      rt->GetWorldCorners(c);
      // The corners may be rotated or mirrored, so the box is their upright bounding rectangle.
      const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
      const float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
      const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
      const float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
      box = toWindow(x0, y0, x1 - x0, y1 - y0);
    } else {
      // A place from the looks comes before the fallback column, and the first entry with this
      // exact path wins.
      for (const UiPlace& p : looks_.ui) {
        if (p.path == path) {
          box = toWindow(p.rect[0], p.rect[1], p.rect[2], p.rect[3]);
          placed = true;
          break;
        }
      }
      if (!box && graphic) {
        // The next row of the parent's column, as large as the image's sprite when it has one.
        float w = kColumnWidth, h = kColumnHeight;
        if (image != nullptr && image->sprite && image->sprite->width > 0 &&
            image->sprite->height > 0) {
          w = std::min(image->sprite->width, kColumnWidth);
          h = std::min(image->sprite->height, kColumnHeight);
        }
        // The count is kept per parent, so siblings without a place stack downwards in child
        // order.
        const int index = column[o.parent()]++;
        const auto top = columnTop.find(o.parent());
        const float start = top != columnTop.end() ? top->second : screen.y * 0.78f;
        // This is the row's lower edge, with y up. On a screen 1000 high the default start is 780,
        // and the next rows sit at 646 and 512.
        const float y = start - static_cast<float>(index) * (kColumnHeight + kColumnGap);
        // A sprite smaller than the row is centred in it: with h 50, it is raised by 30.
        box = toWindow((screen.x - w) / 2, y + (kColumnHeight - h) / 2, w, h);
        placed = true;
      }
      if (!box && !graphic && o.GetComponent<engine::Canvas>() == nullptr) {
        // A panel of unplaced controls (a dialog): it dims what is behind it and holds its own
        // column in a box of its own.
        int rows = 0;
        bool buttons = false;
        for (std::size_t i = 0; i < o.childCount(); ++i) {
          const engine::GameObject& c = o.child(i);
          // Children that are inactive, have no components, carry a RectTransform or are placed by
          // the looks take no row, so they must not make the panel taller.
          if (!c.activeInHierarchy() || c.GetComponent<engine::RectTransform>() != nullptr ||
              c.componentCount() == 0) {
            continue;
          }
          const std::string childPath = c.Path();
          if (std::any_of(looks_.ui.begin(), looks_.ui.end(),
                          [&](const UiPlace& p) { return p.path == childPath; })) {
            continue;
          }
          ++rows;
          buttons = buttons || c.GetComponent<engine::Button>() != nullptr;
        }
        // Without a button among the rows the object is treated as plain grouping, with no dimming
        // and no panel.
        if (rows > 0 && buttons) {
          // Two rows give 2 * 134 + 60 = 328. On a screen 1000 high, y0 is then 336 and the first
          // row starts at 524, which leaves 30 above it.
          const float tall = static_cast<float>(rows) * (kColumnHeight + kColumnGap) + 60.0f;
          // The floor of 20 keeps the lower edge on the screen when the rows need more height than
          // there is.
          const float y0 = std::max(20.0f, (screen.y - tall) / 2);
          const float alpha = GroupAlpha(o);
          batch.Rect({0, 0, static_cast<float>(width), static_cast<float>(height)},
                     {0, 0, 0, 0.55f * alpha});
          batch.Rect(toWindow((screen.x - kColumnWidth) / 2 - 40, y0, kColumnWidth + 80, tall),
                     {0.16f, 0.18f, 0.22f, 0.97f * alpha});
          // Set before the children are visited below, since their fallback rows start from it.
          columnTop[&o] = y0 + tall - 30.0f - kColumnHeight;
          // The dimmed screen takes the presses meant for what it covers.
          DrawnGraphic backdrop;
          backdrop.object = engine::Handle<engine::GameObject>(&o);
          backdrop.path = path;
          backdrop.rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
          backdrop.filled = backdrop.rect;
          backdrop.placed = true;
          // Recorded ahead of the panel's children, so a search from the back meets the controls
          // first and the backdrop after them.
          drawn_.push_back(std::move(backdrop));
        }
      }
    }
    const float alpha = GroupAlpha(o);
    if (box && graphic) {
      DrawnGraphic d;
      d.object = engine::Handle<engine::GameObject>(&o);
      d.path = path;
      d.rect = *box;
      d.filled = *box;
      d.placed = placed;
      d.clickable = Clickable(o);
      const engine::Selectable* selectable = o.GetComponent<engine::Button>();
      if (selectable == nullptr) selectable = toggle;
      if (selectable == nullptr) selectable = slider;
      float tint = 1.0f;
      if (selectable != nullptr) {
        // The pointer comes in engine screen pixels, while the box is already in window pixels.
        const glm::vec2 p = ToWindow(pointer.position, screen, width, height);
        const bool over = pointer.present && box->Contains(p.x, p.y);
        // Tested first, so a disabled control does not react to the pointer.
        if (!selectable->IsInteractable()) {
          tint = 0.5f;
        } else if (over && pointer.down) {
          tint = 0.7f;
        } else if (over) {
          tint = 0.88f;
        }
      }
      if (image != nullptr && image->enabled()) {
        Colour c{image->color.r, image->color.g, image->color.b, image->color.a * alpha};
        if (image->sprite) {
          const Colour s = SpriteColour(image->sprite->name);
          // The image's colour tints the sprite's: a white image shows the sprite colour
          // unchanged, and opacity comes from the image alone.
          c = {c.r * s.r, c.g * s.g, c.b * s.b, c.a};
        }
        c = Mul(c, tint);
        if (image->imageType == engine::ImageType::Filled) {
          const float f = image->fillAmount();
          Box2 part = *box;
          switch (image->fillMethod) {
            case engine::FillMethod::Horizontal:
              part.w = box->w * f;
              batch.Rect(part, c);
              break;
            case engine::FillMethod::Vertical:
              part.h = box->h * f;
              // Fills from the bottom: with y 100, h 200 and f 0.25, the part is 50 high and
              // starts at 250.
              part.y = box->y + box->h - part.h;
              batch.Rect(part, c);
              break;
            default: {
              // Radial: a pie clockwise from the top.
              const float cx = box->x + box->w / 2, cy = box->y + box->h / 2;
              // About 48 slices make a full turn, so half a fill uses 24. At least one is drawn,
              // and at f = 0 it has no area.
              const int steps = std::max(1, static_cast<int>(48 * f));
              const float full = 2 * std::numbers::pi_v<float> * f;
              for (int i = 0; i < steps; ++i) {
                const float a0 = full * i / steps, a1 = full * (i + 1) / steps;
                batch.Triangle(cx, cy, cx + std::sin(a0) * box->w / 2,
                               cy - std::cos(a0) * box->h / 2, cx + std::sin(a1) * box->w / 2,
                               cy - std::cos(a1) * box->h / 2, c);
              }
              break;
            }
          }
          // For a radial fill this is still the whole box, since part is changed only by the
          // straight fills.
          d.filled = part;
        } else {
          batch.Rect(*box, c);
        }
        // A sprite shows its name, where there is room and no text of its own.
        if (image->sprite && !d.clickable && !HasText(o) && box->h >= 36.0f) {
          batch.Text(image->sprite->name, {box->x + 3, box->y + 2, box->w - 6, box->h - 4},
                     kSmallestText, 0, {1, 1, 1, 0.75f * alpha});
        }
      }
      if (const auto* stick = o.GetComponent<game::VirtualJoystick>();
          stick != nullptr && stick->enabled()) {
        // The stick's knob: at the centre, or under a finger that began inside the stick.
        const glm::vec2 centre{box->x + box->w / 2, box->y + box->h / 2};
        glm::vec2 knob = centre;
        const engine::InputSystem& input = engine.State<engine::InputSystem>();
        for (const engine::Touch& t : input.touches()) {
          const std::optional<glm::vec2> start = input.TouchStartPosition(t.fingerId);
          if (!start) continue;
          const glm::vec2 from = ToWindow(*start, screen, width, height);
          // The test uses where the finger went down, not where it is now, so a drag that leaves
          // the stick keeps moving the knob.
          if (!box->Contains(from.x, from.y)) continue;
          const glm::vec2 at = ToWindow(t.position, screen, width, height);
          const float range = stick->movementRange * sx;
          const glm::vec2 d = at - centre;
          // The knob follows the finger up to the range: with range 50, an offset of (100, 0)
          // becomes (50, 0). Within range, a zero offset included, nothing is divided.
          knob = centre + (glm::length(d) > range ? d * (range / glm::length(d)) : d);
          break;
        }
        const float r = std::min(box->w, box->h) * 0.22f;
        const int steps = 24;
        for (int i = 0; i < steps; ++i) {
          const float a0 = 2 * std::numbers::pi_v<float> * i / steps;
          const float a1 = 2 * std::numbers::pi_v<float> * (i + 1) / steps;
          batch.Triangle(knob.x, knob.y, knob.x + std::cos(a0) * r, knob.y + std::sin(a0) * r,
                         knob.x + std::cos(a1) * r, knob.y + std::sin(a1) * r,
                         {0.25f, 0.27f, 0.3f, 0.85f * alpha});
        }
      }
      if (native != nullptr && native->enabled()) {
        // The native ad in its slot, as the network renders it.
        batch.Rect(*box, {0.95f, 0.93f, 0.85f, alpha});
        batch.Rect({box->x, box->y, std::min(box->h, box->w) * 0.5f, box->h * 0.3f},
                   {0.93f, 0.55f, 0.12f, alpha});
        batch.Text(fmt::format("Ad  AdMob native {} ({})", native->adUnitId, native->state()), *box,
                   std::max(kSmallestText, box->h * 0.22f), 4, {0.2f, 0.2f, 0.2f, alpha});
      }
      if (toggle != nullptr && toggle->enabled()) {
        const float side = std::min(box->w, box->h) * 0.6f;
        // The inset comes from the height on both axes, which puts the mark at the left end: a 200
        // x 50 box gets a 30 pixel mark, 10 in from the left and top.
        const Box2 mark{box->x + (box->h - side) / 2, box->y + (box->h - side) / 2, side, side};
        batch.Rect(mark, Mul({0.95f, 0.95f, 0.95f, 1.0f}, tint, alpha));
        if (toggle->isOn()) {
          batch.Rect({mark.x + side * 0.2f, mark.y + side * 0.2f, side * 0.6f, side * 0.6f},
                     {0.15f, 0.55f, 0.2f, alpha});
        }
      }
      if (slider != nullptr && slider->enabled()) {
        const Box2 track{box->x, box->y + box->h * 0.4f, box->w, box->h * 0.2f};
        batch.Rect(track, Mul({0.3f, 0.3f, 0.3f, 1.0f}, tint, alpha));
        batch.Rect({track.x, track.y, track.w * slider->normalizedValue(), track.h},
                   Mul({0.2f, 0.6f, 0.95f, 1.0f}, tint, alpha));
        const float kx = track.x + track.w * slider->normalizedValue();
        // The knob is centred on the value, so at 0 and 1 half of it, 0.2 of the height, reaches
        // past the track.
        batch.Rect({kx - box->h * 0.2f, box->y + box->h * 0.2f, box->h * 0.4f, box->h * 0.6f},
                   Mul({0.95f, 0.95f, 0.95f, 1.0f}, tint, alpha));
        // The name goes above the box, as smaller y is higher in the window.
        batch.Text(o.name(), {box->x, box->y - box->h * 0.5f, box->w, box->h * 0.5f}, box->h * 0.3f,
                   4, {1, 1, 1, alpha});
      }
      if (text != nullptr && text->enabled()) {
        const Colour c{text->color.r, text->color.g, text->color.b, text->color.a * alpha};
        batch.Text(text->text, *box,
                   std::max(kSmallestText, static_cast<float>(text->fontSize) * textScale),
                   text->alignment, c);
      } else if ((o.GetComponent<engine::Button>() != nullptr ||
                  o.GetComponent<engine::EventTrigger>() != nullptr) &&
                 !HasText(o)) {
        // A button without a label of its own shows its name.
        batch.Text(o.name(), *box, std::min(box->h * 0.45f, 48.0f * textScale), 4,
                   {1.0f, 1.0f, 1.0f, alpha});
      }
      // Recorded even when its components are disabled and nothing was painted, as the test above
      // asks only whether they exist.
      drawn_.push_back(std::move(d));
    }
    // Children are visited even when this object got no box, because plain grouping objects have
    // none.
    for (std::size_t i = 0; i < o.childCount(); ++i) {
      visit(o.child(i), box ? &*box : parentBox);
    }
  };
  for (engine::Canvas* c : roots) visit(c->gameObject(), nullptr);
}

// Only graphics that Draw placed itself, from the looks or the fallback column, can give a target.
// One laid out by a RectTransform ends the search with null if it is on top, even when a placed
// button lies beneath it.
engine::GameObject* UiRenderer::PlacedClickTarget(float x, float y) const {
  for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
    if (!it->rect.Contains(x, y)) continue;
    engine::GameObject* o = it->object.Get();
    // An object destroyed since the last Draw no longer covers anything, so the search goes on
    // below it.
    if (o == nullptr) continue;
    if (!it->placed || !it->clickable) return nullptr;  // the topmost graphic takes the pointer
    // The hit may be a label, so the climb returns the nearest ancestor that takes clicks.
    // Clickable found one during Draw; if it has been removed since, the result is null.
    for (engine::GameObject* g = o; g != nullptr; g = g->parent()) {
      if (g->GetComponent<engine::Button>() != nullptr ||
          g->GetComponent<engine::Toggle>() != nullptr ||
          g->GetComponent<engine::EventTrigger>() != nullptr) {
        return g;
      }
    }
    return nullptr;
  }
  return nullptr;
}

// Where objects share a path, the one painted first is returned. The pointer refers into drawn_,
// so it must not be kept past the next Draw, which clears that list.
const DrawnGraphic* UiRenderer::Find(const std::string& path) const {
  for (const DrawnGraphic& d : drawn_) {
    if (d.path == path) return &d;
  }
  return nullptr;
}

}  // namespace view
