#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/frame_system.h"
#include "engine/core/game_object.h"
#include "engine/core/invoker.h"
#include "engine/core/launch_parts.h"
#include "engine/core/log.h"
#include "engine/core/object_table.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scheduler.h"
#include "engine/core/step_list.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/type_slot.h"
#include "engine/math/random.h"

namespace engine {

class Scene;

struct EngineConfig {
  // The frame times a launch may run at, whoever sets them (the command line, the World's device
  // timeline). Below the floor the clock would hardly move: a run could spin without end.
  static constexpr double kMinFrameTime = 1e-4;
  static constexpr double kMaxFrameTime = 1.0;

  double frameTime = 1.0 / 60.0;  // simulated seconds per frame
  Clock clock;                    // wall-clock dates
  uint64_t seed = 1;
};

// One launch's runtime: its objects, scenes, clock, routines, delayed calls, services and the
// per-frame order. It is current on the thread that runs it, which is how handles and the
// game's shared instances find it. Made from a content with `Engine(LaunchFrom(content), config)`
// (engine/launch/launch_from.h).
class Engine {
 public:
  Engine(LaunchParts parts, EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine running on this thread; Current() throws when there is none. Inline: game code
  // asks for it many times a frame.
  static Engine& Current() {
    if (current_ == nullptr) NoCurrentEngine();
    return *current_;
  }
  static Engine* CurrentOrNull() { return current_; }
  // Makes an engine current on this thread for a while.
  class Scope {
   public:
    explicit Scope(Engine& e);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Engine* previous_;
  };

  // --- objects
  // A new root object in the active scene (or a child of `parent`), active, with no components.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame (or `delay` seconds of game time later).
  void Destroy(GameObject& object, float delay = 0.0f);
  void Destroy(Component& component);
  // A copy of a live object tree; references inside the tree point into the copy.
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
  void DontDestroyOnLoad(GameObject& object);
  // Destroys a tree at once. From inside a step (or anywhere in the frame loop) it is deferred
  // like Destroy, with a warning: what the caller is walking must not be freed under it.
  void DestroyNow(GameObject& object);
  // Places a new object tree under `parent` (null: a root of the active scene) and activates it
  // when it is effectively active there.
  GameObject& Place(std::unique_ptr<GameObject> object, GameObject* parent);
  // A copy of an object template.
  GameObject& Instantiate(const ObjectTemplate& tpl, GameObject* parent = nullptr);
  // Moves an object under another parent (null: a root of its scene); activity follows.
  void Reparent(GameObject& object, GameObject* parent, bool worldPositionStays);
  // An active object by name, or by path when the text contains '/'.
  GameObject* Find(std::string_view nameOrPath) const;
  // Any object by path from a root of a loaded scene, inactive ones included.
  GameObject* FindByPath(std::string_view path) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  std::vector<GameObject*> Roots() const;
  ObjectTable& objects() { return objects_; }
  // Counts the changes that can change what a typed lookup up or down the hierarchy finds: a
  // component attached or queued for destruction or removed, an object placed, given another
  // parent or moved among its siblings.
  // Equal counts mean such lookups still find what they found; caches of them key on it.
  uint64_t structureVersion() const { return structureVersion_; }
  void NoteStructureChange() { ++structureVersion_; }
  // Counts the changes of what is active: an object's own active flag or its activity in the
  // hierarchy, a component enabled or disabled. With equal structure and activity counts, a
  // read of which objects and components are active finds what it found.
  uint64_t activityVersion() const { return activityVersion_; }
  void NoteActivityChange() { ++activityVersion_; }
  // Counts renames and retags of objects: with equal structure and naming counts, paths, names
  // and tags read as they did.
  uint64_t namingVersion() const { return namingVersion_; }
  void NoteNamingChange() { ++namingVersion_; }

  // --- state shared by the game's classes for one launch (their "static" members). A state that
  // is a FrameSystem joins the frame loop when it is made. Inlined at every use: game code reads
  // states many times a frame, and a read is a few instructions once the state is made.
  template <class T>
  [[gnu::always_inline]] inline T& State();

  // --- frame
  void RunFrame();
  // Focus changes reach components at the start of the next frame.
  void SetFocus(bool focused);
  bool focused() const { return focused_; }
  std::size_t focusListenerCount() const { return focusListeners_.size() - focusHoles_; }
  // True while a step, a frame or a scene activation runs: objects must not be freed then.
  bool InsideStep() const { return stepDepth_ > 0; }
  // Called first in every frame: the platform advances and delivers what is due.
  void SetPlatformStep(std::function<void()> step) { platformStep_ = std::move(step); }
  void SetInputStep(std::function<void()> step) { inputStep_ = std::move(step); }
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  // --- time
  const Time& time() const { return time_; }
  void SetTimeScale(float scale);
  double frameTime() const { return config_.frameTime; }
  void SetFrameTime(double seconds) { config_.frameTime = seconds; }
  DateTime UtcNow() const { return config_.clock.UtcNow(time_.realtimeSinceStartup); }
  DateTime Now() const { return config_.clock.Now(time_.realtimeSinceStartup); }
  uint64_t seed() const { return config_.seed; }
  // The launch's random numbers, seeded from the configuration: the same seed gives the same
  // sequence.
  Random& random() { return random_; }

  // --- services
  Log& log() { return log_; }
  Trace& trace() { return trace_; }
  Scheduler& routines() { return scheduler_; }
  Invoker& invoker() { return invoker_; }
  SceneManager& scenes() { return *scenes_; }
  const Content& content() const { return *content_; }
  // Text resources packaged with the build (the content's text/ files).
  const Resources& resources() const;
  const std::shared_ptr<const Content>& contentPtr() const { return content_; }
  PreferencesStore& prefs();
  void SetPrefs(std::shared_ptr<PreferencesStore> store);

  // --- used by objects, scenes and the scene builder
  void OnBecameActive(GameObject& root);
  void OnBecameInactive(GameObject& root);
  void OnComponentEnabledChanged(Component& c);
  void RegisterObject(Object& o) { objects_.Register(o); }
  Scene& SceneOf(int handle);
  Scene* FindScene(int handle) const;
  Scene& activeScene();
  void RunSafely(Component& c, void (Component::*step)(), const char* stepName);
  // Marks a stretch of game code (a step, a routine body) in which nothing may be freed: see
  // InsideStep.
  class StepScope {
   public:
    explicit StepScope(Engine& e) : engine_(&e) { ++e.stepDepth_; }
    ~StepScope() { --engine_->stepDepth_; }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

   private:
    Engine* engine_;  // not owning: a scope lives inside a call on the engine
  };

 private:
  friend class SceneManager;
  friend class Scene;

  void ActivateTree(GameObject& o);
  void DeactivateTree(GameObject& o);
  void MarkInactive(GameObject& g);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void RunStarts();
  // A state's first use: kept out of line so every later read stays a few instructions.
  template <class T>
  [[gnu::noinline]] T& MakeState(std::size_t slot);
  template <void (Component::*Step)()>
  void RunStepList(StepList& list, const char* name);
  void DeliverFocus(bool focused);
  void DeliverLaunchFocus();
  void Broadcast(uint32_t bit, void (Component::*fn)(bool), bool value);
  void CallFocusStep(Component& c, void (Component::*fn)(bool), bool value);
  void AddFocusListener(Component& c);
  void RemoveFocusListener(Component& c);
  void ProcessDestroyQueue();
  void DestroyDue();
  void DestroyObjectTree(GameObject& o);
  void RunDestroySteps(GameObject& g);
  void EndComponent(Component& c);
  void DestroyComponent(Component& c);
  void DeleteObject(GameObject& o);
  void AdvanceTime();
  void JoinFrame(std::shared_ptr<FrameSystem> system);
  void RunFramePoint(FramePoint point);
  const ContentBuilder& builder() const { return *builder_; }
  template <class F>
  void ForEachObject(F&& f, bool includeInactive) const;

  [[noreturn]] static void NoCurrentEngine();
  static void SetCurrent(Engine* engine);
  static inline constinit thread_local Engine* current_ = nullptr;

  ObjectTable objects_;  // first member: outlives every object
  uint64_t structureVersion_ = 1;
  uint64_t activityVersion_ = 1;
  uint64_t namingVersion_ = 1;
  EngineConfig config_;
  std::shared_ptr<const Content> content_;
  std::shared_ptr<const Resources> resources_;
  std::unique_ptr<const ContentBuilder> builder_;
  Time time_;
  Random random_;
  Trace trace_;
  Log log_;
  Scheduler scheduler_;
  Invoker invoker_;
  std::shared_ptr<PreferencesStore> prefs_;
  std::function<std::shared_ptr<PreferencesStore>()> makePrefs_;
  std::unique_ptr<SceneManager> scenes_;
  // The frame systems serving each point, in the order they were made.
  std::array<std::vector<std::shared_ptr<FrameSystem>>, kFramePointCount> frameSystems_;
  StepList update_{0};
  StepList lateUpdate_{1};
  StepList gui_{2};
  std::vector<Handle<Component>> startQueue_;
  struct PendingDestroy {
    Handle<GameObject> object;
    Handle<Component> component;
    double due = 0.0;
    uint64_t seq = 0;  // request order
  };
  std::vector<PendingDestroy> destroyQueue_;     // due in this frame's step 10, in request order
  std::vector<PendingDestroy> delayedDestroys_;  // a heap, earliest due on top
  uint64_t nextDestroySeq_ = 0;
  std::vector<Handle<Component>> focusListeners_;  // holes left by removal, closed when many
  std::size_t focusHoles_ = 0;
  // Objects a walk has yet to visit, by handle; nested walks stack their own above.
  std::vector<Handle<GameObject>> walk_;
  int stepDepth_ = 0;
  bool placingRefused_ = false;  // set when destroy steps keep creating objects in a teardown
  bool launchFocusDelivered_ = false;
  // By TypeSlot<T>(); null where this engine has not made that state. `stateOrder_` lists the
  // slots in the order they were made, for teardown in reverse.
  std::vector<std::shared_ptr<void>> state_;
  std::vector<std::size_t> stateOrder_;
  std::function<void()> platformStep_;
  std::function<void()> inputStep_;
  bool focused_ = true;
  std::vector<bool> focusChanges_;
  bool quitRequested_ = false;
};

template <class T>
inline T& Engine::State() {
  const std::size_t slot = TypeSlot<T>();
  if (slot < state_.size() && state_[slot] != nullptr) [[likely]] {
    return *static_cast<T*>(state_[slot].get());
  }
  return MakeState<T>(slot);
}

template <class T>
T& Engine::MakeState(std::size_t slot) {
  // Made before it is stored: its constructor may make other states.
  auto made = std::make_shared<T>();
  if (slot >= state_.size()) state_.resize(slot + 1);
  state_[slot] = made;
  stateOrder_.push_back(slot);
  if constexpr (std::is_base_of_v<FrameSystem, T>) JoinFrame(made);
  return *made;
}

template <class F>
void Engine::ForEachObject(F&& f, bool includeInactive) const {
  // Parents before children, children in order, scenes as LoadedScenes() lists them; f returns
  // false to end the walk. It must not change the hierarchy.
  auto visit = [&](auto& self, GameObject& o) -> bool {
    if (!includeInactive && !o.activeInHierarchy()) return true;
    if (!f(o)) return false;
    return o.children_.ForEachWhile([&](GameObject& child) { return self(self, child); });
  };
  scenes_->ForEachLoadedScene([&](Scene& s) {
    return s.roots().ForEachWhile([&](GameObject& r) { return visit(visit, r); });
  });
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  ForEachObject(
      [&](GameObject& o) {
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
          Component& c = o.component(i);
          if (c.destroyQueued_) continue;
          if (auto* t = ComponentCast<T>(&c)) {
            found = t;
            return false;
          }
        }
        return true;
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  ForEachObject(
      [&](GameObject& o) {
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
          Component& c = o.component(i);
          if (c.destroyQueued_) continue;
          if (auto* t = ComponentCast<T>(&c)) out.push_back(t);
        }
        return true;
      },
      includeInactive);
  return out;
}

}  // namespace engine
