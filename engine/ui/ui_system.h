#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/core/handle.h"
#include "engine/core/kept.h"
#include "engine/math/vector.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class EventSystem;
class GameObject;
class Graphic;
class RectTransform;

// A label or box drawn by a GUI step this frame.
struct GuiLabel {
  enum class Kind { Label, Box };
  Kind kind = Kind::Label;
  Rect rect;
  std::string text;
};

// A queued click that did nothing, and why ("inactive", "not interactable", "no button", ...).
struct RefusedClick {
  Handle<GameObject> object;
  std::string path;  // of the object when the click was refused; "(destroyed)" when gone
  std::string reason;
};

// The UI of one engine: screen size, pointer hits on canvases, clicks and the GUI pass labels.
//
// Frame points: ProcessClicks() in the input step after the driver wrote its input;
// BeginGui() before the GUI steps.
class UiSystem final : public FrameSystem {
 public:
  // --- frame loop
  Points framePoints() const override {
    return Bit(FramePoint::InputClicks) | Bit(FramePoint::GuiBegin);
  }
  void OnFramePoint(FramePoint point, Engine& engine) override;

  // Pixels; the top of every screen-space canvas covers this. Both must be > 0, else
  // std::invalid_argument and nothing changes.
  void SetScreenSize(float width, float height);
  Vector2 screenSize() const { return screenSize_; }

  // Carries out the clicks queued with InputSystem::QueueClick, in order, then the touches that
  // ended this frame over the same clickable object they began over. A click on an object
  // raises its EventTriggers' PointerDown entries, selects it (when an event system is
  // enabled), raises PointerUp, then, component by component in order, EventTrigger
  // PointerClick entries, Button.onClick and a Toggle flip. A queued click on an object that
  // cannot take it does nothing and is returned (touches that miss are not). A touch's click
  // target is taken when ProcessClicks sees it begin (or from where it began, when it began
  // and ended within one frame): PointerDown is raised (and the target selected) then, so a
  // held control knows it is held; when the touch ends or is cancelled the target hears
  // PointerUp wherever the finger is, and the click follows only for a touch that ended over
  // the target it began on. Every click is also
  // traced as "ui_click" {object, source: "queued" or "touch", result: "clicked" or the reason}.
  // Touches are handled by the first call in a frame only.
  std::vector<RefusedClick> ProcessClicks();
  // Why a queued click on this object would be refused; nothing when it would be carried out.
  std::optional<std::string> ClickRefusal(const GameObject* object) const;

  // Graphics that catch pointers at a screen point, topmost first: active and enabled, with
  // raycastTarget on, under an enabled screen-space canvas, not below a canvas group that
  // blocks no raycasts, and with the point inside their RectTransform. Overlay canvases lie
  // above camera ones, then higher sortingOrder, then later in the hierarchy.
  std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
  bool IsPointerOverUi(Vector2 screenPoint) const { return !RaycastAll(screenPoint).empty(); }

  // GUI pass: cleared by BeginGui, filled by GUI::Label and GUI::Box. A pass that draws what
  // the last one drew writes over its labels in place instead of building them again.
  void BeginGui() { guiCount_ = 0; }
  void AddGuiLabel(GuiLabel::Kind kind, const Rect& rect, std::string_view text);
  std::span<const GuiLabel> guiLabels() const { return {guiLabels_.data(), guiCount_}; }

  // --- membership (event systems call these when enabled and disabled); the last one enabled
  // and still active is the current one.
  void Join(EventSystem& system);
  void Leave(EventSystem& system);
  Handle<EventSystem> currentEventSystem() const;

 private:
  // The object that takes a click at a point: the nearest one at or above the topmost hit
  // graphic with an active and enabled Button, Toggle or EventTrigger.
  GameObject* ClickTargetAt(Vector2 screenPoint) const;
  // A whole click: press, release, click.
  void PerformClick(GameObject& object);
  // PointerDown entries and the selection.
  void Press(GameObject& object);
  // PointerUp entries.
  void Release(GameObject& object);
  // PointerClick entries, Button.onClick and a Toggle flip.
  void Click(GameObject& object);
  void TraceClick(const std::string& path, const char* source, const std::string& result);
  // A canvas group above a graphic; `lastOnObject` ends the run of its object's groups.
  struct KeptGroup {
    Handle<CanvasGroup> group;
    bool lastOnObject = false;
    bool operator==(const KeptGroup&) const = default;
  };
  // What a raycast asks of a graphic that only the hierarchy's structure decides: its canvas,
  // that canvas's root, its RectTransform and the canvas groups on its object and above, from
  // the object up. Looked up the first time a raycast reaches the graphic (most graphics are
  // inactive); their fields and enabled flags are read at each raycast.
  struct GraphicPlace {
    Handle<Graphic> graphic;
    bool resolved = false;
    Handle<Canvas> canvas;
    Handle<Canvas> root;
    Handle<RectTransform> rect;
    std::vector<KeptGroup> groups;
  };
  // Lists of places are the same when they hold the same graphics in the same order and each
  // place the kept list has resolved resolves so again (the fresh list is unresolved).
  struct SameGraphics {
    bool operator()(const std::vector<GraphicPlace>& a, const std::vector<GraphicPlace>& b) const;
  };
  static void Resolve(GraphicPlace& place, Graphic& graphic);
  // CanvasGroup::AllowsRaycasts over the kept groups.
  static bool GroupsAllowRaycasts(const std::vector<KeptGroup>& groups);
  // Every graphic attached to an object, active or not, in no set order: found again only after
  // the hierarchy's structure changed.
  std::vector<GraphicPlace>& AllGraphics() const;

  Vector2 screenSize_{1920.0f, 1080.0f};
  std::vector<GuiLabel> guiLabels_;  // this pass's labels first, then older ones kept for reuse
  std::size_t guiCount_ = 0;         // labels of this pass
  std::vector<Handle<EventSystem>> eventSystems_;  // in the order they were enabled
  std::map<int, Handle<GameObject>> pressed_;      // click target under each finger's touch
  int64_t touchesFrame_ = -1;                      // the frame whose touches were handled
  mutable Kept<std::vector<GraphicPlace>, Changes::Structure, kKeptCheck, SameGraphics> graphics_;
};

}  // namespace engine
