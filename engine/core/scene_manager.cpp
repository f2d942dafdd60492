/*
 * Keeps the list of scenes and carries out scene loads. A request is checked against the engine's
 * builder and queued in pending_; the frame's step or LoadSceneNow then takes it through ReadData
 * and Activate. Activate tears down the old scenes for a single-mode load, has the builder fill
 * the new one, marks the operation done, and calls the listeners and then the completion
 * callbacks. Slot 0 of scenes_ holds the kept-alive objects and survives loads, so replaceable
 * scenes start at slot 1.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(&engine) {
  // Slot 0 and handle 0 both mark this scene, and TearDownOldScenes relies on both to spare it.
  // nextHandle_ counts up from 1, so later scenes do not collide with it.
  auto persistent = std::make_unique<Scene>(0, -1, "DontDestroyOnLoad");
  persistent->SetLoaded(true);
  scenes_.push_back(std::move(persistent));
  // Until the first load, new objects go to an empty untitled scene.
  auto untitled = std::make_unique<Scene>(nextHandle_++, -1, "Untitled");
  untitled->SetLoaded(true);
  scenes_.push_back(std::move(untitled));
  // An index into scenes_, not a scene handle.
  active_ = 1;
}

SceneManager::~SceneManager() {
  // Roots are deleted without steps; children and components go with them.
  for (auto& s : scenes_) s->roots().Clear();
}

int SceneManager::sceneCountInBuildSettings() const {
  return engine_->builder().sceneCount();
}

Scene* SceneManager::FindScene(int handle) const {
  for (const auto& s : scenes_) {
    if (s->handle() == handle) return s.get();
  }
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  // The active scene first, then the others, then objects kept alive.
  std::vector<Scene*> out;
  ForEachLoadedScene([&](Scene& s) {
    out.push_back(&s);
    return true;
  });
  return out;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
  return engine_->builder().BuildIndexOf(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    engine_->log().Write(LogLevel::Error,
                         "Scene with build index: " + std::to_string(buildIndex) +
                             " couldn't be loaded because it has not been added to the build "
                             "settings");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  op->requestFrame_ = engine_->time().frameCount;
  pending_.push_back(Pending{op, mode});
  if (engine_->trace().enabled()) {
    engine_->trace().Record("scene", {{"step", "load requested"},
                                      {"index", buildIndex},
                                      {"name", engine_->builder().SceneName(buildIndex)}});
  }
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    engine_->log().Write(LogLevel::Error, "Scene '" + std::string(name) +
                                              "' couldn't be loaded because it has not been "
                                              "added to the build settings");
    return nullptr;
  }
  return LoadSceneAsync(index, mode);
}

void SceneManager::LoadSceneNow(int buildIndex) {
  if (engine_->InsideStep()) {
    engine_->log().Write(LogLevel::Error,
                         "LoadSceneNow(" + std::to_string(buildIndex) +
                             ") refused: scenes cannot be replaced while a step or a frame runs; "
                             "use LoadSceneAsync");
    return;
  }
  auto op = LoadSceneAsync(buildIndex);
  if (!op) return;
  Pending now = pending_.back();
  pending_.pop_back();
  // Earlier loads come first, in request order, as they would have in the frame loop.
  auto earlier = std::exchange(pending_, {});
  // The queue was emptied beforehand, so loads requested by listeners or callbacks during these
  // activations go to pending_ for later frames and do not disturb this walk.
  for (Pending& p : earlier) {
    if (!p.op->dataLoaded_) ReadData(*p.op);
    Activate(p);
  }
  ReadData(*now.op);
  Activate(now);
}

void SceneManager::ReadData(AsyncOperation& op) {
  op.dataLoaded_ = true;
  op.progress_ = 0.9f;
  // Restarts the wait for activation: a request made in frame 10 is read in frame 11 at the
  // earliest and, with 11 stored here, activates in frame 12 at the earliest.
  op.requestFrame_ = engine_->time().frameCount;
  if (engine_->trace().enabled()) {
    engine_->trace().Record("scene", {{"step", "loaded"},
                                      {"index", op.buildIndex_},
                                      {"name", engine_->builder().SceneName(op.buildIndex_)}});
  }
}

void SceneManager::StepLoads() {
  // Loads run one after another in request order: each reads its data in the frame after the
  // request (progress 0.9), then activates at the earliest one frame later once allowed.
  Pending& p = pending_.front();
  AsyncOperation& op = *p.op;
  if (!op.dataLoaded_) {
    if (engine_->time().frameCount <= op.requestFrame_) return;
    ReadData(op);
    return;
  }
  // Only the front of the queue is looked at, so an operation that is not allowed to activate also
  // holds back those behind it.
  if (!op.allowActivation_ || engine_->time().frameCount <= op.requestFrame_) return;
  // Taken off the queue before Activate, whose callbacks may request loads and so reallocate
  // pending_. After the erase, p and op must not be used.
  Pending done = std::move(pending_.front());
  pending_.erase(pending_.begin());
  Activate(done);
}

// Every loaded scene but the kept-alive one is destroyed, roots last first, each tree completely
// before the next. Objects that destroy steps create meanwhile land in the old active scene and
// are torn down in a further round, with their steps; after a bounded number of rounds further
// creation is refused so a teardown always ends.
void SceneManager::TearDownOldScenes() {
  constexpr int kRounds = 16;
  for (int round = 0;; ++round) {
    // Handles, not pointers: the destroy steps of one tree may destroy roots listed after it.
    std::vector<Handle<GameObject>> roots;
    for (std::size_t i = 1; i < scenes_.size(); ++i) {
      ChildList& list = scenes_[i]->roots();
      for (std::size_t k = list.size(); k > 0; --k) roots.emplace_back(list.at(k - 1));
    }
    if (roots.empty()) break;
    // Rounds 0 to 15 tear down normally. If roots are still left in round 16, creation is refused
    // from here on, and that round's roots are destroyed as usual.
    if (round == kRounds) {
      engine_->log().Write(LogLevel::Error,
                           "destroy steps kept creating objects while the old scenes were torn "
                           "down; further objects are refused");
      engine_->placingRefused_ = true;
    }
    for (const auto& h : roots) {
      GameObject* r = h.Get();
      // An earlier tree's destroy steps may have destroyed this root, put it under a parent or
      // moved it to the kept-alive scene (handle 0). It is then no longer a root to tear down
      // here.
      if (r != nullptr && r->parent() == nullptr && r->sceneHandle() != 0) {
        engine_->DestroyObjectTree(*r);
      }
    }
  }
  engine_->placingRefused_ = false;
  // Only slot 0 remains, so active_ points past the end until Activate appends the new scene and
  // sets it. Nothing may ask for the active scene in between.
  scenes_.erase(scenes_.begin() + 1, scenes_.end());
}

void SceneManager::Activate(Pending& p) {
  Engine::StepScope inside(*engine_);
  const int index = p.op->buildIndex_;
  if (p.mode == LoadSceneMode::Single) TearDownOldScenes();
  auto scene = std::make_unique<Scene>(nextHandle_++, index, engine_->builder().SceneName(index));
  Scene& s = *scene;
  scenes_.push_back(std::move(scene));
  // Done before BuildScene, so objects built there already find the new scene active and the level
  // time at zero. An additive load leaves both as they were.
  if (p.mode == LoadSceneMode::Single) {
    active_ = scenes_.size() - 1;
    engine_->time_.timeSinceLevelLoad = 0.0;
  }
  engine_->builder().BuildScene(*engine_, index, s);
  s.SetLoaded(true);
  p.op->progress_ = 1.0f;
  p.op->done_ = true;
  if (engine_->trace().enabled()) {
    engine_->trace().Record("scene",
                            {{"step", "activated"}, {"index", s.buildIndex()}, {"name", s.name()}});
  }
  Notify(s, p.mode);
  // Moved out first, so a callback that changes completed_ does not disturb the loop. The
  // operation already reads as done and the listeners have run.
  for (auto& f : std::exchange(p.op->completed_, {})) f();
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener,
                                         Handle<Component> owner) {
  const int id = nextListener_++;
  Component* o = owner.Get();
  // An owner handle that resolves to nothing registers the listener as unowned; it then stays
  // until it is removed by id.
  listeners_.emplace(id, Listener{o != nullptr, owner, std::move(listener)});
  if (o != nullptr) {
    o->ownsSceneListener_ = true;
    owned_[OwnerKey(owner.id())].push_back(id);
  }
  return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
  auto it = listeners_.find(id);
  if (it == listeners_.end()) return;
  if (it->second.owned) {
    auto o = owned_.find(OwnerKey(it->second.owner.id()));
    if (o != owned_.end()) {
      std::erase(o->second, id);
      if (o->second.empty()) owned_.erase(o);
    }
  }
  listeners_.erase(it);
}

void SceneManager::DropListenersOf(Component& owner) {
  owner.ownsSceneListener_ = false;
  auto o = owned_.find(OwnerKey(owner.handleId()));
  // Removal by id leaves the owner's flag set, so an owner without an entry here is a normal case.
  if (o == owned_.end()) return;
  for (int id : o->second) listeners_.erase(id);
  owned_.erase(o);
}

void SceneManager::Notify(Scene& scene, LoadSceneMode mode) {
  // Works on a copy, as a listener may add or remove others. One added now waits for the next
  // load; one removed now is still called, unless its owner is gone.
  std::vector<Listener> snapshot;
  snapshot.reserve(listeners_.size());
  for (const auto& [id, l] : listeners_) snapshot.push_back(l);
  for (auto& l : snapshot) {
    if (l.owned && !l.owner) continue;
    l.call(scene, mode);
  }
}

}  // namespace engine
