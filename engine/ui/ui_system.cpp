/*
 * Turns queued clicks and finger touches into presses, releases and clicks on scene objects, finds
 * what lies under a screen point, and keeps the labels of the GUI pass. Queued clicks name their
 * object and must pass ClickRefusal; touches find theirs through ClickTargetAt, which walks up
 * from the front hit of RaycastAll. Both then run Press, Release and Click, whose callbacks can
 * destroy the object, so its handle is read again between the steps. Raycasts work on a kept list
 * of graphics whose places in the hierarchy are resolved on first need.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {

void RaiseAll(GameObject& object, EventTriggerType id) {
  for (EventTrigger* t : object.GetComponents<EventTrigger>()) {
    if (t->isActiveAndEnabled()) t->Raise(id);
  }
}

// Where the walk over every loaded scene's hierarchy meets `c`: its scene's turn, the sibling
// index of each object from the root down, then its index among its object's components. An
// object comes before its children: sibling indices count from 1 and the component part from
// a 0, so sequences compare in walk order.
std::vector<std::size_t> WalkPlace(const Component& c) {
  const GameObject& o = c.gameObject();
  std::vector<std::size_t> place;
  for (const GameObject* p = &o; p != nullptr; p = p->parent()) {
    place.push_back(p->transform().GetSiblingIndex() + 1);
  }
  std::size_t scene = 0;
  const int handle = o.sceneHandle();
  o.engine().scenes().ForEachLoadedScene([&](const Scene& s) {
    if (s.handle() == handle) return false;
    ++scene;
    return true;
  });
  place.push_back(scene);
  // Collected from the object up, then turned round to run from the scene down. For component 1 of
  // the third child of the first scene's first root the result is {0, 1, 3, 0, 1}; a child of that
  // object starts {0, 1, 3, 1} and so sorts after it.
  std::reverse(place.begin(), place.end());
  place.push_back(0);
  for (std::size_t i = 0; i < o.componentCount(); ++i) {
    if (&o.component(i) == &c) place.push_back(i);
  }
  return place;
}

// Whether a control is interactable is not asked: a button that is enabled but not interactable
// still takes the press instead of passing it to a clickable parent.
bool TakesClicks(const GameObject& o) {
  for (std::size_t i = 0; i < o.componentCount(); ++i) {
    const Component& c = o.component(i);
    if ((dynamic_cast<const Button*>(&c) != nullptr || dynamic_cast<const Toggle*>(&c) != nullptr ||
         dynamic_cast<const EventTrigger*>(&c) != nullptr) &&
        c.isActiveAndEnabled()) {
      return true;
    }
  }
  return false;
}

}  // namespace

void UiSystem::SetScreenSize(float width, float height) {
  // Written as negated comparisons so that NaN is refused too; width <= 0.0f would let it through.
  if (!(width > 0.0f) || !(height > 0.0f)) {
    throw std::invalid_argument("UI screen size must be positive, got " + std::to_string(width) +
                                " x " + std::to_string(height));
  }
  screenSize_ = {width, height};
}

// The first reason that applies wins. The object is judged without a raycast, so a graphic lying
// over it does not refuse a queued click.
std::optional<std::string> UiSystem::ClickRefusal(const GameObject* o) const {
  if (o == nullptr) return "destroyed";
  if (!o->activeInHierarchy()) return "inactive";
  // A Button is preferred to a Toggle: with a disabled Button and an enabled Toggle on one object
  // the answer is "button disabled". An object with only an EventTrigger gives "no button".
  const Selectable* s = o->GetComponent<Button>();
  if (s == nullptr) s = o->GetComponent<Toggle>();
  if (s == nullptr) return "no button";
  if (!s->enabled()) return "button disabled";
  if (!s->interactable) return "not interactable";
  if (!CanvasGroup::AllowsInteraction(*o)) return "not interactable (canvas group)";
  if (!CanvasGroup::AllowsRaycasts(*o)) return "canvas group lets pointers through";
  const Canvas* canvas = o->GetComponentInParent<Canvas>();
  if (canvas != nullptr && !canvas->enabled()) return "canvas disabled";
  return std::nullopt;
}

std::vector<RefusedClick> UiSystem::ProcessClicks() {
  Engine& engine = Engine::Current();
  InputSystem& input = engine.State<InputSystem>();
  std::vector<RefusedClick> refused;
  // Most frames queue no click and their fingers only stay or move: nothing to carry out.
  const int64_t frame = engine.time().frameCount;
  if (!input.hasQueuedClicks() && (touchesFrame_ == frame || !input.AnyTouchBeganOrOver())) {
    touchesFrame_ = frame;
    return refused;
  }
  for (const Handle<GameObject>& h : input.TakeClicks()) {
    GameObject* o = h.Get();
    const std::string path = o != nullptr ? o->Path() : "(destroyed)";
    if (std::optional<std::string> why = ClickRefusal(o)) {
      TraceClick(path, "queued", *why);
      refused.push_back(RefusedClick{h, path, *why});
      continue;
    }
    TraceClick(path, "queued", "clicked");
    PerformClick(*o);
  }
  // Touches once per frame, however often this runs.
  if (touchesFrame_ == frame) return refused;
  // Marked before any touch callback runs, so a callback that calls ProcessClicks again does not
  // handle the same touches twice.
  touchesFrame_ = frame;
  // Fingers that only stay or move press nothing and release nothing.
  if (!input.AnyTouchBeganOrOver()) return refused;
  for (const Touch& t : input.touches()) {
    if (t.phase == TouchPhase::Began) {
      // The press: PointerDown now, so a held control (a fire button) knows it is held.
      const Handle<GameObject> press(ClickTargetAt(t.position));
      // Kept even when null: the release then finds an entry for the finger and does nothing,
      // instead of searching again from where the touch started.
      pressed_[t.fingerId] = press;
      if (GameObject* target = press.Get()) Press(*target);
      continue;
    }
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) continue;
    Handle<GameObject> press;
    bool pressedNow = false;
    if (auto it = pressed_.find(t.fingerId); it != pressed_.end()) {
      press = it->second;
      pressed_.erase(it);
    } else if (std::optional<Vector2> start = input.TouchStartPosition(t.fingerId)) {
      press = Handle<GameObject>(ClickTargetAt(*start));  // began and ended within this frame
      pressedNow = true;
    }
    GameObject* target = press.Get();
    if (target == nullptr) continue;
    if (pressedNow) {
      Press(*target);
      if (press.Get() == nullptr) continue;
    }
    // The pressed object hears the release wherever the finger lifts; it is a click only over
    // the object it began on.
    const bool over = t.phase == TouchPhase::Ended && ClickTargetAt(t.position) == target;
    Release(*target);
    if (!over || press.Get() == nullptr) continue;
    TraceClick(target->Path(), "touch", "clicked");
    Click(*target);
  }
  return refused;
}

void UiSystem::PerformClick(GameObject& object) {
  const Handle<GameObject> handle(&object);
  Press(object);
  if (handle.Get() == nullptr) return;
  Release(object);
  if (handle.Get() == nullptr) return;
  Click(object);
}

void UiSystem::Press(GameObject& object) {
  const Handle<GameObject> handle(&object);
  RaiseAll(object, EventTriggerType::PointerDown);
  if (handle.Get() == nullptr) return;
  if (Handle<EventSystem> system = currentEventSystem()) {
    const Selectable* s = object.GetComponent<Selectable>();
    // An object without an active and enabled Selectable, such as one with just an EventTrigger,
    // clears the selection. A touch that finds no click target never gets here and leaves the
    // selection as it was.
    system->SetSelectedGameObject(s != nullptr && s->isActiveAndEnabled() ? handle : nullptr);
  }
}

void UiSystem::Release(GameObject& object) {
  RaiseAll(object, EventTriggerType::PointerUp);
}

void UiSystem::Click(GameObject& object) {
  // Component by component, in order; by handle, since a callback may change the object.
  std::vector<Handle<Component>> components;
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    components.emplace_back(&object.component(i));
  }
  for (const Handle<Component>& h : components) {
    Component* c = h.Get();
    // Asked at each component's turn, so one that an earlier callback destroyed or disabled is
    // passed over.
    if (c == nullptr || !c->isActiveAndEnabled()) continue;
    if (auto* trigger = dynamic_cast<EventTrigger*>(c)) {
      trigger->Raise(EventTriggerType::PointerClick);
    } else if (auto* button = dynamic_cast<Button*>(c)) {
      // Touches arrive without passing ClickRefusal, so this is where a button that is not
      // interactable ignores them.
      if (button->IsInteractable()) button->onClick.Invoke();
    } else if (auto* toggle = dynamic_cast<Toggle*>(c)) {
      if (toggle->IsInteractable()) toggle->SetIsOn(!toggle->isOn());
    }
  }
}

std::vector<Graphic*> UiSystem::RaycastAll(Vector2 point) const {
  struct Hit {
    Graphic* graphic;
    std::tuple<int, int, std::vector<std::size_t>> order;  // overlay, sortingOrder, walk place
  };
  std::vector<Hit> hits;
  for (GraphicPlace& place : AllGraphics()) {
    Graphic* g = place.graphic.Get();
    if (g == nullptr || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (!place.resolved) Resolve(place, *g);
    Canvas* canvas = place.canvas.Get();
    if (canvas == nullptr || !canvas->enabled()) continue;
    const Canvas* root = place.root.Get();
    if (root == nullptr || !root->enabled() || !root->isScreenSpace()) continue;
    if (!GroupsAllowRaycasts(place.groups)) continue;
    const RectTransform* rt = place.rect.Get();
    if (rt == nullptr || !rt->ContainsWorldPoint(point)) continue;
    // The render mode comes from the root canvas but the sorting order from the graphic's own
    // canvas. Overlay is compared first: {1, 0} lies above {0, 100}.
    const int overlay = root->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    hits.push_back(Hit{g, {overlay, canvas->sortingOrder, WalkPlace(*g)}});
  }
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.order > b.order; });
  std::vector<Graphic*> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(h.graphic);
  return out;
}

// The place must be fresh, since groups are appended. It counts as resolved even when no canvas is
// found, so later raycasts skip the graphic without another search.
void UiSystem::Resolve(GraphicPlace& place, Graphic& graphic) {
  place.resolved = true;
  if (Canvas* canvas = graphic.canvas()) {
    place.canvas = Handle<Canvas>(canvas);
    place.root = Handle<Canvas>(&canvas->rootCanvas());
  }
  place.rect = Handle<RectTransform>(graphic.GetComponent<RectTransform>());
  for (const GameObject* o = &graphic.gameObject(); o != nullptr; o = o->parent()) {
    const std::vector<CanvasGroup*> groups = o->GetComponents<CanvasGroup>();
    for (std::size_t i = 0; i < groups.size(); ++i) {
      place.groups.push_back(KeptGroup{Handle<CanvasGroup>(groups[i]), i + 1 == groups.size()});
    }
  }
}

bool UiSystem::GroupsAllowRaycasts(const std::vector<KeptGroup>& groups) {
  bool stop = false;  // a group of the current object ignores the groups above it
  for (const KeptGroup& kept : groups) {
    if (const CanvasGroup* g = kept.group.Get(); g != nullptr && g->enabled()) {
      if (!g->blocksRaycasts) return false;
      stop = stop || g->ignoreParentGroups;
    }
    // Looked at even when the group is disabled or gone, since the mark ends the object's run. If
    // one object has a group that ignores its parents and then one that blocks no raycasts, the
    // answer is still false: `stop` waits for the second.
    if (!kept.lastOnObject) continue;
    if (stop) return true;
  }
  return true;
}

std::vector<UiSystem::GraphicPlace>& UiSystem::AllGraphics() const {
  const Engine& engine = Engine::Current();
  return graphics_.Get(engine, [&engine](std::vector<GraphicPlace>& into) {
    into.clear();
    for (Graphic* g : engine.FindObjectsOfType<Graphic>(true)) {
      into.push_back(GraphicPlace{.graphic = Handle<Graphic>(g)});
    }
  });
}

bool UiSystem::SameGraphics::operator()(const std::vector<GraphicPlace>& fresh,
                                        const std::vector<GraphicPlace>& kept) const {
  if (fresh.size() != kept.size()) return false;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const GraphicPlace& k = kept[i];
    if (!(fresh[i].graphic == k.graphic)) return false;
    Graphic* g = k.graphic.Get();
    // A place that no raycast has resolved holds no lookups that could be out of date.
    if (!k.resolved || g == nullptr) continue;
    GraphicPlace again{.graphic = k.graphic};
    Resolve(again, *g);
    if (!(again.canvas == k.canvas && again.root == k.root && again.rect == k.rect &&
          again.groups == k.groups)) {
      return false;
    }
  }
  return true;
}

// Only the topmost hit counts: a graphic in front with no clickable object at or above it blocks
// the controls behind it. A label inside a button leads up to the button.
GameObject* UiSystem::ClickTargetAt(Vector2 point) const {
  const std::vector<Graphic*> hits = RaycastAll(point);
  if (hits.empty()) return nullptr;
  for (GameObject* o = &hits.front()->gameObject(); o != nullptr; o = o->parent()) {
    if (TakesClicks(*o)) return o;
  }
  return nullptr;
}

void UiSystem::AddGuiLabel(GuiLabel::Kind kind, const Rect& rect, std::string_view text) {
  if (guiCount_ == guiLabels_.size()) {
    // The text is copied before the list can grow (it may view a label of this list).
    guiLabels_.push_back(GuiLabel{kind, rect, std::string(text)});
    ++guiCount_;
    return;
  }
  // Writes over an entry left by an earlier pass. After a pass of three labels, one of two ends
  // with guiCount_ 2, and the third entry stays in the list, hidden from guiLabels().
  GuiLabel& label = guiLabels_[guiCount_++];
  label.kind = kind;
  label.rect = rect;
  if (label.text != text) label.text.assign(text);
}

void UiSystem::TraceClick(const std::string& path, const char* source, const std::string& result) {
  Trace& trace = Engine::Current().trace();
  if (!trace.enabled("ui_click")) return;
  trace.Record("ui_click", {{"object", path}, {"source", source}, {"result", result}});
}

void UiSystem::Join(EventSystem& system) {
  // Leaving first keeps one entry per system: joining again moves it to the end, where it is
  // preferred as current.
  Leave(system);
  eventSystems_.emplace_back(&system);
}

void UiSystem::Leave(EventSystem& system) {
  const Handle<EventSystem> h(&system);
  std::erase_if(eventSystems_,
                [&](const Handle<EventSystem>& e) { return e == h || e.Get() == nullptr; });
}

Handle<EventSystem> UiSystem::currentEventSystem() const {
  for (auto it = eventSystems_.rbegin(); it != eventSystems_.rend(); ++it) {
    if (EventSystem* s = it->Get(); s != nullptr && s->isActiveAndEnabled()) return *it;
  }
  return nullptr;
}

void UiSystem::OnFramePoint(FramePoint point, Engine& engine) {
  if (point == FramePoint::GuiBegin) {
    BeginGui();
    return;
  }
  // framePoints() asks for two points, so this is the click step. Code that calls ProcessClicks
  // directly gets the refusals as its result, without these warnings.
  for (const RefusedClick& r : ProcessClicks()) {
    engine.log().Write(LogLevel::Warning, "click on \"" + r.path + "\" refused: " + r.reason);
  }
}

}  // namespace engine
