#include "engine/core/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/scene_manager.h"
#include "engine/core/type_info.h"

namespace engine {

// The engine running on this thread, and with it the table handles resolve through.
void Engine::SetCurrent(Engine* engine) {
  current_ = engine;
  detail::currentObjects = engine != nullptr ? &engine->objects() : nullptr;
}

void Engine::NoCurrentEngine() {
  throw std::logic_error("no engine runs on this thread");
}

Engine::Scope::Scope(Engine& e) : previous_(current_) {
  SetCurrent(&e);
}
Engine::Scope::~Scope() {
  SetCurrent(previous_);
}

Engine::Engine(LaunchParts parts, EngineConfig config)
    : config_(std::move(config)),
      content_(std::move(parts.content)),
      resources_(std::move(parts.resources)),
      builder_(std::move(parts.builder)),
      random_(config_.seed),
      scheduler_(time_),
      invoker_(time_),
      makePrefs_(std::move(parts.makePrefs)) {
  if (!content_ || !resources_ || !builder_) throw std::invalid_argument("an engine needs content");
  if (current_ == nullptr) SetCurrent(this);
  Scope scope(*this);
  time_.deltaTime = static_cast<float>(config_.frameTime);
  time_.unscaledDeltaTime = time_.deltaTime;
  time_.smoothDeltaTime = time_.deltaTime;
  time_.smoothUnscaledDeltaTime = time_.unscaledDeltaTime;
  trace_.SetClock(&time_.unscaledTime, &time_.frameCount);
  log_.AddListener([this](LogLevel level, const std::string& text) {
    if (!trace_.enabled()) return;
    trace_.Record("log", {{"level", ToString(level)}, {"text", text}});
  });
  scenes_ = std::make_unique<SceneManager>(*this);
  if (parts.compose) parts.compose(*this);
}

Engine::~Engine() {
  {
    Scope scope(*this);
    // Routines first: their frames may refer to components.
    scheduler_.Clear();
    scenes_.reset();
    for (auto& systems : frameSystems_) systems.clear();
    // Later states may use earlier ones while they go.
    while (!stateOrder_.empty()) {
      const std::size_t slot = stateOrder_.back();
      stateOrder_.pop_back();
      state_[slot].reset();
    }
    state_.clear();
    prefs_.reset();
  }
  if (current_ == this) SetCurrent(nullptr);
}

const Resources& Engine::resources() const {
  return *resources_;
}

PreferencesStore& Engine::prefs() {
  if (!prefs_ && makePrefs_) prefs_ = makePrefs_();
  if (!prefs_) throw std::logic_error("this engine has no preferences store");
  return *prefs_;
}

void Engine::SetPrefs(std::shared_ptr<PreferencesStore> store) {
  prefs_ = std::move(store);
}

// ---------------------------------------------------------------- objects

Scene& Engine::SceneOf(int handle) {
  Scene* s = scenes_->FindScene(handle);
  if (s == nullptr) throw std::logic_error("no scene with handle " + std::to_string(handle));
  return *s;
}
Scene* Engine::FindScene(int handle) const {
  return scenes_->FindScene(handle);
}
Scene& Engine::activeScene() {
  return scenes_->GetActiveScene();
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  return Place(std::make_unique<GameObject>(*this, std::move(name)), parent);
}

GameObject& Engine::Place(std::unique_ptr<GameObject> owned, GameObject* parent) {
  if (placingRefused_) {
    throw std::logic_error("'" + owned->name() +
                           "' was not created: destroy steps kept creating objects while the "
                           "old scenes were torn down");
  }
  GameObject& o = *owned;
  NoteStructureChange();  // a new object: reads by name or path may find it
  if (parent != nullptr) {
    o.parent_ = parent;
    o.transform().WorldChanged();
    parent->children_.PushBack(std::move(owned));
    if (parent->activeInHierarchy_) ActivateTree(o);
  } else {
    Scene& s = activeScene();
    o.scene_ = s.handle();
    s.roots().PushBack(std::move(owned));
    ActivateTree(o);
  }
  return o;
}

GameObject& Engine::Instantiate(const ObjectTemplate& tpl, GameObject* parent) {
  return builder_->Instantiate(*this, tpl, parent);
}

namespace {
// Heap order for delayed destruction: the earliest due on top, then the earliest requested.
struct LaterDue {
  template <class P>
  bool operator()(const P& a, const P& b) const {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
};
}  // namespace

void Engine::Destroy(GameObject& object, float delay) {
  const uint64_t seq = nextDestroySeq_++;
  if (delay <= 0.0f) {
    object.destroyQueued_ = true;
    destroyQueue_.push_back(PendingDestroy{Handle<GameObject>(object), {}, time_.time, seq});
    return;
  }
  delayedDestroys_.push_back(
      PendingDestroy{Handle<GameObject>(object), {}, time_.time + delay, seq});
  std::push_heap(delayedDestroys_.begin(), delayedDestroys_.end(), LaterDue{});
}

void Engine::Destroy(Component& component) {
  component.destroyQueued_ = true;
  NoteStructureChange();
  destroyQueue_.push_back(
      PendingDestroy{{}, Handle<Component>(component), time_.time, nextDestroySeq_++});
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  if (object.parent_ != nullptr) {
    log_.Write(LogLevel::Warning,
               "DontDestroyOnLoad only works for root GameObjects or "
               "components on root GameObjects.");
    return;
  }
  if (object.scene_ == 0) return;
  auto owned = SceneOf(object.scene_).roots().Take(object);
  if (!owned) return;
  object.scene_ = 0;
  scenes_->persistentScene().roots().PushBack(std::move(owned));
}

void Engine::Reparent(GameObject& o, GameObject* parent, bool worldPositionStays) {
  if (parent == o.parent_) return;
  if (parent != nullptr && parent->IsDescendantOf(o)) {
    log_.Write(LogLevel::Error, "Cannot make '" + o.name() + "' a child of its own descendant.");
    return;
  }
  const glm::vec3 pos = o.transform().position();
  const glm::quat rot = o.transform().rotation();
  const glm::vec3 scale = o.transform().lossyScale();
  const int sceneHandle = o.sceneHandle();
  ChildList& from = o.parent_ != nullptr ? o.parent_->children_ : SceneOf(o.scene_).roots();
  auto owned = from.Take(o);
  o.parent_ = parent;
  o.transform().WorldChanged();  // its world values, and its children's, follow another parent
  NoteStructureChange();
  if (parent != nullptr) {
    o.scene_ = -1;
    parent->children_.PushBack(std::move(owned));
  } else {
    o.scene_ = sceneHandle;
    SceneOf(sceneHandle).roots().PushBack(std::move(owned));
  }
  if (worldPositionStays) {
    o.transform().SetPosition(pos);
    o.transform().SetRotation(rot);
    const glm::vec3 ps = parent != nullptr ? parent->transform().lossyScale() : glm::vec3(1.0f);
    o.transform().SetLocalScale(scale / ps);
  }
  const bool nowActive = o.activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
  if (nowActive && !o.activeInHierarchy_) ActivateTree(o);
  if (!nowActive && o.activeInHierarchy_) DeactivateTree(o);
}

std::vector<GameObject*> Engine::Roots() const {
  std::vector<GameObject*> out;
  for (Scene* s : scenes_->LoadedScenes()) {
    s->roots().ForEach([&](GameObject& r) { out.push_back(&r); });
  }
  return out;
}

GameObject* Engine::FindByPath(std::string_view path) const {
  if (path.empty()) return nullptr;
  const auto slash = path.find('/');
  const std::string_view root = path.substr(0, slash);
  GameObject* found = nullptr;
  scenes_->ForEachLoadedScene([&](Scene& s) {
    return s.roots().ForEachWhile([&](GameObject& r) {
      if (r.name() != root) return true;
      if (slash == std::string_view::npos) {
        found = &r;
      } else if (Transform* t = r.transform().Find(path.substr(slash + 1))) {
        found = &t->gameObject();
      }
      return found == nullptr;
    });
  });
  return found;
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* o = FindByPath(nameOrPath);
    return o != nullptr && o->activeInHierarchy() ? o : nullptr;
  }
  GameObject* found = nullptr;
  ForEachObject(
      [&](GameObject& o) {
        if (o.name() != nameOrPath) return true;
        found = &o;
        return false;
      },
      false);
  return found;
}

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
  std::vector<std::pair<HandleId, HandleId>> map;
  std::vector<Component*> copies;
  // Copies the tree without running any step, then places and activates it.
  std::function<std::unique_ptr<GameObject>(const GameObject&)> copy = [&](const GameObject& src) {
    auto o = std::make_unique<GameObject>(*this, src.name());
    o->tag_ = src.tag_;
    o->layer_ = src.layer_;
    o->activeSelf_ = src.activeSelf_;
    o->transform_.SetLocalPosition(src.transform_.localPosition());
    o->transform_.SetLocalRotation(src.transform_.localRotation());
    o->transform_.SetLocalScale(src.transform_.localScale());
    map.emplace_back(src.handleId(), o->handleId());
    for (const auto& c : src.components_) {
      Component& cc = o->Attach(c->type().clone(*c), c->type(), c->steps_);
      map.emplace_back(c->handleId(), cc.handleId());
      copies.push_back(&cc);
    }
    src.children_.ForEach([&](const GameObject& child) {
      auto cc = copy(child);
      cc->parent_ = o.get();
      cc->transform_.WorldChanged();
      o->children_.PushBack(std::move(cc));
    });
    return o;
  };
  auto owned = copy(original);
  const RemapFn remap = [&](HandleId id) {
    for (const auto& [from, to] : map) {
      if (from == id) return to;
    }
    return id;
  };
  for (Component* c : copies) {
    for (const FieldInfo& f : c->type().fields) f.remap(*c, remap);
  }
  return Place(std::move(owned), parent);
}

// ---------------------------------------------------------------- activity

void Engine::RunSafely(Component& c, void (Component::*step)(), const char* stepName) {
  StepScope inside(*this);
  try {
    (c.*step)();
  } catch (const std::exception& ex) {
    log_.Write(LogLevel::Error, std::string(ex.what()) + " (in " + std::string(c.typeName()) + "." +
                                    stepName + " on " + c.gameObject().Path() + ")");
  }
}

void Engine::OnBecameActive(GameObject& root) {
  ActivateTree(root);
}
void Engine::OnBecameInactive(GameObject& root) {
  DeactivateTree(root);
}

void Engine::ActivateTree(GameObject& o) {
  if (!o.activeSelf_ || o.activeInHierarchy_ || o.destroyQueued_) return;
  if (o.parent_ == nullptr ? o.scene_ == -1 : !o.parent_->activeInHierarchy_) return;
  o.activeInHierarchy_ = true;
  NoteActivityChange();
  for (std::size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
    Component& c = *o.components_[i];
    if (c.destroyQueued_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      if (c.steps_ & kStepAwake) RunSafely(c, &Component::Awake, "Awake");
    }
    if (c.enabled_ && !c.enableDelivered_ && o.activeInHierarchy_ && !c.destroyQueued_) {
      EnableComponent(c);
    }
  }
  // The children as they were when the walk reached them: a step that moves or re-parents a
  // child does not make its siblings be skipped. Each is checked again before it is stepped.
  const std::size_t base = walk_.size();
  o.children_.ForEach([&](GameObject& child) { walk_.emplace_back(child); });
  const std::size_t end = walk_.size();
  for (std::size_t i = base; i < end && o.activeInHierarchy_; ++i) {
    GameObject* child = walk_[i].Get();
    if (child != nullptr && child->parent_ == &o) ActivateTree(*child);
  }
  walk_.resize(base);
}

void Engine::MarkInactive(GameObject& g) {
  if (!g.activeInHierarchy_) return;
  g.activeInHierarchy_ = false;
  NoteActivityChange();
  g.children_.ForEach([&](GameObject& child) { MarkInactive(child); });
  walk_.emplace_back(g);  // post-order: children before their parent
}

void Engine::DeactivateTree(GameObject& o) {
  if (!o.activeInHierarchy_) return;
  // The whole subtree reads as inactive before any disable step runs.
  const std::size_t base = walk_.size();
  MarkInactive(o);
  const std::size_t end = walk_.size();
  for (std::size_t i = base; i < end; ++i) {
    GameObject* g = walk_[i].Get();
    // A disable step may have made this object active again: its components then keep their
    // enable state, their per-frame places and their routines.
    for (std::size_t k = 0; g != nullptr && k < g->components_.size(); ++k) {
      if (g->activeInHierarchy_) break;
      Component& c = *g->components_[k];
      if (c.enableDelivered_) DisableComponent(c);
      if (!g->activeInHierarchy_) scheduler_.StopAll(c);
    }
  }
  walk_.resize(base);
}

void Engine::EnableComponent(Component& c) {
  c.enableDelivered_ = true;
  if (c.steps_ & kStepOnEnable) RunSafely(c, &Component::OnEnable, "OnEnable");
  if (!c.enableDelivered_) return;
  if (c.steps_ & (kStepFocus | kStepPause)) AddFocusListener(c);
  // The start pass greets pause listeners with pause(false) before their first start.
  const bool awaitsStart = !c.started_ && (c.steps_ & kStepStart);
  const bool awaitsGreeting = !c.pauseGreeted_ && (c.steps_ & kStepPause);
  if ((awaitsStart || awaitsGreeting) && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.emplace_back(c);
  }
  if (awaitsStart) return;
  if (!c.started_) c.started_ = true;
  if (c.steps_ & kStepUpdate) update_.Add(c);
  if (c.steps_ & kStepLateUpdate) lateUpdate_.Add(c);
  if (c.steps_ & kStepOnGUI) gui_.Add(c);
}

void Engine::DisableComponent(Component& c) {
  c.enableDelivered_ = false;
  update_.Remove(c);
  lateUpdate_.Remove(c);
  gui_.Remove(c);
  if (c.steps_ & kStepOnDisable) RunSafely(c, &Component::OnDisable, "OnDisable");
}

void Engine::OnComponentEnabledChanged(Component& c) {
  GameObject& o = c.gameObject();
  if (!o.activeInHierarchy_) return;
  if (c.enabled_ && !c.destroyQueued_) {
    if (!c.awoken_) {
      c.awoken_ = true;
      if (c.steps_ & kStepAwake) RunSafely(c, &Component::Awake, "Awake");
    }
    if (c.enabled_ && !c.enableDelivered_ && o.activeInHierarchy_) EnableComponent(c);
  } else if (!c.enabled_ && c.enableDelivered_) {
    DisableComponent(c);
  }
}

void Engine::RunStarts() {
  // Starts queued by other starts run in the same pass.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].Get();
    if (c == nullptr || !c->startQueued_) continue;
    c->startQueued_ = false;
    if (!c->enableDelivered_) continue;  // queued again when next enabled
    if ((c->steps_ & kStepPause) && !c->pauseGreeted_) {
      c->pauseGreeted_ = true;
      if (focused_) CallFocusStep(*c, &Component::OnApplicationPause, false);
      if (!c->enableDelivered_) continue;
    }
    if (c->started_) continue;
    c->started_ = true;
    RunSafely(*c, &Component::Start, "Start");
    if (c->enableDelivered_) {
      if (c->steps_ & kStepUpdate) update_.Add(*c);
      if (c->steps_ & kStepLateUpdate) lateUpdate_.Add(*c);
      if (c->steps_ & kStepOnGUI) gui_.Add(*c);
    }
  }
  startQueue_.clear();
}

template <void (Component::*Step)()>
void Engine::RunStepList(StepList& list, const char* name) {
  // One try block for the whole pass keeps the loop as tight as a plain one; a step that throws
  // is logged and the pass goes on with the next component.
  const std::size_t n = list.size();
  std::size_t i = 0;
  while (i < n) {
    try {
      for (; i < n; ++i) {
        if (Component* c = list.at(i)) (c->*Step)();
      }
    } catch (const std::exception& ex) {
      Component* c = list.at(i);
      log_.Write(LogLevel::Error,
                 std::string(ex.what()) + " (in " +
                     (c ? std::string(c->typeName()) + "." + name + " on " + c->gameObject().Path()
                        : std::string(name)) +
                     ")");
      ++i;
    }
  }
}

// ---------------------------------------------------------------- destruction

void Engine::ProcessDestroyQueue() {
  // Most frames destroy nothing: no request, and no delay has run out.
  if (destroyQueue_.empty() &&
      (delayedDestroys_.empty() || delayedDestroys_.front().due > time_.time + kTimeEpsilon)) {
    return;
  }
  DestroyDue();
}

void Engine::DestroyDue() {
  auto delayRanOut = [&] {
    return !delayedDestroys_.empty() && delayedDestroys_.front().due <= time_.time + kTimeEpsilon;
  };
  for (int round = 0; round < 16 && (!destroyQueue_.empty() || delayRanOut()); ++round) {
    // What is due now, in request order: the plain requests and the delays that ran out.
    std::vector<PendingDestroy> due = std::exchange(destroyQueue_, {});
    const std::size_t plain = due.size();
    while (delayRanOut()) {
      std::pop_heap(delayedDestroys_.begin(), delayedDestroys_.end(), LaterDue{});
      due.push_back(std::move(delayedDestroys_.back()));
      delayedDestroys_.pop_back();
    }
    if (due.size() > plain) {
      std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.seq < b.seq; });
    }
    for (auto& p : due) {
      if (GameObject* o = p.object.Get()) {
        DestroyObjectTree(*o);
      } else if (Component* c = p.component.Get()) {
        DestroyComponent(*c);
      }
    }
  }
}

void Engine::DestroyObjectTree(GameObject& o) {
  o.destroyQueued_ = true;
  DeactivateTree(o);
  RunDestroySteps(o);
  DeleteObject(o);
}

// Destroy steps parent first; children moved out of the tree by a step are spared.
void Engine::RunDestroySteps(GameObject& g) {
  g.destroyQueued_ = true;
  NoteStructureChange();
  for (std::size_t i = 0; i < g.components_.size(); ++i) {
    Component& c = *g.components_[i];
    c.destroyQueued_ = true;
    if (c.awoken_ && (c.steps_ & kStepOnDestroy)) RunSafely(c, &Component::OnDestroy, "OnDestroy");
    EndComponent(c);
  }
  const std::size_t base = walk_.size();
  g.children_.ForEach([&](GameObject& child) { walk_.emplace_back(child); });
  const std::size_t end = walk_.size();
  for (std::size_t i = base; i < end; ++i) {
    GameObject* child = walk_[i].Get();
    if (child != nullptr && child->parent_ == &g) RunDestroySteps(*child);
  }
  walk_.resize(base);
}

// What a destroyed component leaves behind in the engine: routines, delayed calls, its place
// among the focus listeners and the scene-loaded listeners it owns.
void Engine::EndComponent(Component& c) {
  scheduler_.StopAll(c);
  invoker_.Cancel(c);
  RemoveFocusListener(c);
  if (c.ownsSceneListener_) scenes_->DropListenersOf(c);
}

void Engine::DeleteObject(GameObject& o) {
  ChildList* from = nullptr;
  if (o.parent_ != nullptr) {
    from = &o.parent_->children_;
  } else if (Scene* s = scenes_->FindScene(o.scene_)) {
    from = &s->roots();
  }
  if (from == nullptr) return;
  from->Take(o);
  // The taken tree dies here: every handle to it now reads null.
}

void Engine::DestroyNow(GameObject& o) {
  if (InsideStep()) {
    log_.Write(LogLevel::Warning, "DestroyNow on '" + o.Path() +
                                      "' inside a step is deferred to the end of the frame.");
    Destroy(o);
    return;
  }
  DestroyObjectTree(o);
}

void Engine::DestroyComponent(Component& c) {
  if (c.enableDelivered_) DisableComponent(c);
  if (c.awoken_ && (c.steps_ & kStepOnDestroy)) RunSafely(c, &Component::OnDestroy, "OnDestroy");
  EndComponent(c);
  GameObject& o = c.gameObject();
  auto it = std::find_if(o.components_.begin(), o.components_.end(),
                         [&](const auto& p) { return p.get() == &c; });
  if (it == o.components_.end()) return;
  auto owned = std::move(*it);
  o.components_.erase(it);
  NoteStructureChange();
}

// ---------------------------------------------------------------- frame

void Engine::SetTimeScale(float scale) {
  scale = std::max(0.0f, scale);
  if (scale == time_.timeScale) return;
  time_.timeScale = scale;
  if (trace_.enabled()) trace_.Record("timescale", {{"value", scale}});
}

void Engine::SetFocus(bool focused) {
  focusChanges_.push_back(focused);
}

void Engine::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  if (trace_.enabled()) trace_.Record("quit", Trace::Fields::object());
}

void Engine::AddFocusListener(Component& c) {
  if (c.focusSlot_ != ~0u) return;
  c.focusSlot_ = static_cast<uint32_t>(focusListeners_.size());
  focusListeners_.emplace_back(c);
}

void Engine::RemoveFocusListener(Component& c) {
  if (c.focusSlot_ == ~0u) return;
  focusListeners_[c.focusSlot_].Reset();
  c.focusSlot_ = ~0u;
  ++focusHoles_;
  if (focusHoles_ * 2 <= focusListeners_.size()) return;
  // Deliveries walk the list by index, and nothing is destroyed while one runs.
  std::erase_if(focusListeners_, [](const Handle<Component>& h) { return !h; });
  for (std::size_t i = 0; i < focusListeners_.size(); ++i) {
    if (Component* l = focusListeners_[i].Get()) l->focusSlot_ = static_cast<uint32_t>(i);
  }
  focusHoles_ = 0;
}

void Engine::CallFocusStep(Component& c, void (Component::*fn)(bool), bool value) {
  StepScope inside(*this);
  try {
    (c.*fn)(value);
  } catch (const std::exception& ex) {
    log_.Write(LogLevel::Error,
               std::string(ex.what()) + " (in " + std::string(c.typeName()) + " focus change)");
  }
}

void Engine::Broadcast(uint32_t bit, void (Component::*fn)(bool), bool value) {
  const std::size_t n = focusListeners_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = focusListeners_[i].Get();
    if (c == nullptr || !(c->steps_ & bit) || !c->isActiveAndEnabled()) continue;
    CallFocusStep(*c, fn, value);
  }
}

void Engine::DeliverFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  if (trace_.enabled()) trace_.Record("focus", {{"value", focused}, {"cause", "change"}});
  if (!focused) {
    Broadcast(kStepFocus, &Component::OnApplicationFocus, false);
    Broadcast(kStepPause, &Component::OnApplicationPause, true);
  } else {
    Broadcast(kStepPause, &Component::OnApplicationPause, false);
    Broadcast(kStepFocus, &Component::OnApplicationFocus, true);
  }
}

// Once, after the first start pass: the launch tells the listeners it has focus.
void Engine::DeliverLaunchFocus() {
  launchFocusDelivered_ = true;
  if (!focused_) return;
  if (trace_.enabled()) trace_.Record("focus", {{"value", true}, {"cause", "launch"}});
  Broadcast(kStepFocus, &Component::OnApplicationFocus, true);
}

void Engine::AdvanceTime() {
  const double dt = config_.frameTime;
  time_.unscaledTime += dt;
  time_.realtimeSinceStartup += dt;
  time_.time += dt * time_.timeScale;
  time_.timeSinceLevelLoad += dt * time_.timeScale;
  time_.unscaledDeltaTime = static_cast<float>(dt);
  time_.deltaTime = static_cast<float>(dt * time_.timeScale);
  time_.smoothDeltaTime = time_.smoothDeltaTime * 0.8f + time_.deltaTime * 0.2f;
  time_.smoothUnscaledDeltaTime =
      time_.smoothUnscaledDeltaTime * 0.8f + time_.unscaledDeltaTime * 0.2f;
  ++time_.frameCount;
}

void Engine::JoinFrame(std::shared_ptr<FrameSystem> system) {
  const FrameSystem::Points points = system->framePoints();
  for (int p = 0; p < kFramePointCount; ++p) {
    if (points & FrameSystem::Bit(static_cast<FramePoint>(p))) frameSystems_[p].push_back(system);
  }
}

// Inlined at each point of the frame: most points serve one system or none.
[[gnu::always_inline]] inline void Engine::RunFramePoint(FramePoint point) {
  // A system made during its own point's turn first serves the next frame.
  const auto& systems = frameSystems_[static_cast<int>(point)];
  const std::size_t n = systems.size();
  for (std::size_t i = 0; i < n; ++i) systems[i]->OnFramePoint(point, *this);
}

// The order of one frame. Each step is described in docs/engine.md.
void Engine::RunFrame() {
  Scope scope(*this);
  StepScope inside(*this);
  // Delayed calls scheduled before the first frame (during the launch's first scene load).
  const uint64_t launchCalls = time_.frameCount == 0 ? invoker_.mark() : 0;
  // 1. Platform: the simulated world advances and stand-ins deliver what is due.
  if (platformStep_) platformStep_();
  for (bool f : std::exchange(focusChanges_, {})) DeliverFocus(f);
  // 2. Input for this frame: the driver writes it, then queued UI clicks are carried out.
  RunFramePoint(FramePoint::InputBegin);
  if (inputStep_) inputStep_();
  RunFramePoint(FramePoint::InputClicks);
  // 3. Pending start steps; in the first frame, then the launch focus and the calls scheduled
  // before it that are due.
  RunStarts();
  if (!launchFocusDelivered_) DeliverLaunchFocus();
  if (launchCalls != 0) invoker_.FireDue(launchCalls);
  // 4. Physics: agents and kinematic bodies move, then triggers (not while paused).
  if (time_.timeScale > 0.0f) {
    RunFramePoint(FramePoint::Navigation);
    RunFramePoint(FramePoint::Physics);
  }
  // 5. Per-frame steps.
  RunStepList<&Component::Update>(update_, "Update");
  // 6. Routines, then delayed calls that are due.
  scheduler_.ResumeFrameWaits();
  invoker_.FireDue();
  // 7. Late per-frame steps, then animation and audio.
  RunStepList<&Component::LateUpdate>(lateUpdate_, "LateUpdate");
  RunFramePoint(FramePoint::Animation);
  RunFramePoint(FramePoint::Audio);
  // 8. Scene loading.
  scenes_->Step();
  // 9. GUI pass, then end-of-frame routines.
  RunFramePoint(FramePoint::GuiBegin);
  RunStepList<&Component::OnGUI>(gui_, "OnGUI");
  scheduler_.ResumeEndOfFrame();
  // 10. Deferred destruction.
  ProcessDestroyQueue();
  update_.Compact();
  lateUpdate_.Compact();
  gui_.Compact();
  // 11. Time advances.
  AdvanceTime();
}

}  // namespace engine
