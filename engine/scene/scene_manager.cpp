/*
 * Owns the scenes and carries out load requests. A request is checked against the build settings
 * and queued; Step moves the front request through its data and activation stages, while
 * LoadSceneNow takes its own request back off the queue and activates it at once. Both paths end
 * in Activate, which clears the old scenes for a single load, builds the new one, marks the
 * operation done and then tells listeners and completion callbacks. Slot 0 of the scene list is
 * reserved for objects kept across loads, so loops over replaceable scenes start at 1.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/content/content.h"
#include "engine/content/scene_builder.h"
#include "engine/core/engine.h"

namespace engine {

// The persistent scene must be pushed first: Activate erases from slot 1 onwards, and LoadedScenes
// treats the front slot as the kept-alive one. Neither starting scene comes from the build
// settings, hence build index -1.
SceneManager::SceneManager(Engine& engine) : engine_(&engine) {
  auto persistent = std::make_unique<Scene>(0, -1, "DontDestroyOnLoad");
  persistent->SetLoaded(true);
  scenes_.push_back(std::move(persistent));
  // Until the first load, new objects go to an empty untitled scene.
  auto untitled = std::make_unique<Scene>(nextHandle_++, -1, "Untitled");
  untitled->SetLoaded(true);
  scenes_.push_back(std::move(untitled));
  active_ = 1;
}

SceneManager::~SceneManager() {
  // Roots are deleted without steps; children and components go with them.
  for (auto& s : scenes_) s->roots().clear();
}

int SceneManager::sceneCountInBuildSettings() const {
  return static_cast<int>(engine_->content().sceneCount());
}

Scene* SceneManager::FindScene(int handle) const {
  for (const auto& s : scenes_) {
    if (s->handle() == handle) return s.get();
  }
  return nullptr;
}

// The pointers are borrowed from the manager; those to scenes other than the persistent one dangle
// after the next single load.
std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  // The active scene first, then the others, then objects kept alive.
  out.push_back(scenes_.at(active_).get());
  for (std::size_t i = 1; i < scenes_.size(); ++i) {
    if (i != active_) out.push_back(scenes_[i].get());
  }
  out.push_back(scenes_.front().get());
  return out;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
  return engine_->content().BuildIndexOf(name);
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
                                      {"name", engine_->content().scene(buildIndex).name}});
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

// Queues through LoadSceneAsync to share its checks and trace record, then removes that entry from
// the back, where it was just pushed. Loads requested earlier stay queued and activate after this
// one. An invalid index has already been logged, so nothing more happens here.
void SceneManager::LoadSceneNow(int buildIndex) {
  auto op = LoadSceneAsync(buildIndex);
  if (!op) return;
  Pending p = pending_.back();
  pending_.pop_back();
  if (engine_->trace().enabled()) {
    engine_->trace().Record("scene", {{"step", "loaded"},
                                      {"index", buildIndex},
                                      {"name", engine_->content().scene(buildIndex).name}});
  }
  Activate(p);
}

// With one Step per frame, a request made in frame 10 gets its data in frame 11 and activates in
// frame 12 at the earliest. Only the front entry is looked at, so an operation that does not allow
// activation also holds back the loads queued behind it.
void SceneManager::Step() {
  if (pending_.empty()) return;
  // Loads run one after another in request order: each reads its data in the frame after the
  // request (progress 0.9), then activates at the earliest one frame later once allowed.
  Pending& p = pending_.front();
  AsyncOperation& op = *p.op;
  if (!op.dataLoaded_) {
    if (engine_->time().frameCount <= op.requestFrame_) return;
    op.dataLoaded_ = true;
    op.progress_ = 0.9f;
    // The frame stamp is reused: from here it marks when the data arrived, which makes activation
    // wait for a later frame.
    op.requestFrame_ = engine_->time().frameCount;
    if (engine_->trace().enabled()) {
      engine_->trace().Record("scene", {{"step", "loaded"},
                                        {"index", op.buildIndex_},
                                        {"name", engine_->content().scene(op.buildIndex_).name}});
    }
    return;
  }
  if (!op.allowActivation_ || engine_->time().frameCount <= op.requestFrame_) return;
  // The entry leaves the queue before Activate, which runs callbacks that may request further
  // loads. Such a push can reallocate pending_ and would leave `p` and `op` dangling.
  Pending done = std::move(pending_.front());
  pending_.erase(pending_.begin());
  Activate(done);
}

void SceneManager::Activate(Pending& p) {
  const SceneSpec& spec = engine_->content().scene(static_cast<std::size_t>(p.op->buildIndex_));
  if (p.mode == LoadSceneMode::Single) {
    // The old scenes go first (disable steps children first, destroy steps parent first).
    for (std::size_t i = 1; i < scenes_.size(); ++i) {
      Scene& old = *scenes_[i];
      while (!old.roots().empty()) engine_->DestroyNow(*old.roots().back());
    }
    scenes_.erase(scenes_.begin() + 1, scenes_.end());
  }
  auto scene = std::make_unique<Scene>(nextHandle_++, p.op->buildIndex_, spec.name);
  Scene& s = *scene;
  scenes_.push_back(std::move(scene));
  if (p.mode == LoadSceneMode::Single) {
    // After a single load only the persistent scene and this one remain, so the index is 1. An
    // additive load leaves the active scene as it was.
    active_ = scenes_.size() - 1;
    engine_->time_.timeSinceLevelLoad = 0.0;
  }
  BuildScene(*engine_, spec, s);
  // The scene counts as loaded only once its objects are built, and the operation reports done
  // before listeners run, so they see the finished state.
  s.SetLoaded(true);
  p.op->progress_ = 1.0f;
  p.op->done_ = true;
  if (engine_->trace().enabled()) {
    engine_->trace().Record("scene",
                            {{"step", "activated"}, {"index", s.buildIndex()}, {"name", s.name()}});
  }
  Notify(s, p.mode);
  // The callback list is emptied before the calls, so a callback that touches it does not disturb
  // this loop.
  for (auto& f : std::exchange(p.op->completed_, {})) f();
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener,
                                         Handle<Component> owner) {
  // Records whether there was an owner at registration. Later an empty handle alone could not tell
  // a listener without an owner from one whose owner is gone.
  const bool owned = static_cast<bool>(owner);
  listeners_.push_back(Listener{nextListener_, owned, owner, std::move(listener)});
  return nextListener_++;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void SceneManager::Notify(Scene& scene, LoadSceneMode mode) {
  std::erase_if(listeners_, [](const Listener& l) { return l.owned && !l.owner; });
  // Calls go through a copy because a listener may add or remove listeners; such changes count
  // from the next load. Owners are checked again before each call, as an earlier listener may have
  // destroyed one.
  auto snapshot = listeners_;
  for (auto& l : snapshot) {
    if (l.owned && !l.owner) continue;
    l.call(scene, mode);
  }
}

}  // namespace engine
