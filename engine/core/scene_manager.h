#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"

namespace engine {

class Engine;
class Component;

// Scenes by build index and name, loaded asynchronously one after another; a finished
// single-mode load replaces the active scene (objects kept alive stay). The scenes themselves
// come from the engine's ContentBuilder.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  int sceneCountInBuildSettings() const;
  Scene& GetActiveScene() { return *scenes_.at(active_); }
  Scene& persistentScene() { return *scenes_.front(); }
  Scene* FindScene(int handle) const;
  std::vector<Scene*> LoadedScenes() const;
  // The same walk without a list: f(Scene&) returns false to stop.
  template <class F>
  bool ForEachLoadedScene(F&& f) const {
    if (!f(*scenes_.at(active_))) return false;
    for (std::size_t i = 1; i < scenes_.size(); ++i) {
      if (i != active_ && !f(*scenes_[i])) return false;
    }
    return f(*scenes_.front());
  }
  int BuildIndexOf(std::string_view name) const;  // -1 when the build has no such scene

  // Null (with an error logged) for an index or name the build does not have.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  // Loads at once, outside the frame loop: the first scene of a launch, and tests. Earlier
  // asynchronous loads, held back or not, complete first. Refused, with an error, while a step,
  // a frame or another activation runs.
  void LoadSceneNow(int buildIndex);
  bool loading() const { return !pending_.empty(); }

  // Called after each load with the new scene. A listener with an owner is dropped once the
  // owner is destroyed.
  int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener,
                             Handle<Component> owner = {});
  void RemoveSceneLoadedListener(int id);
  std::size_t sceneLoadedListenerCount() const { return listeners_.size(); }
  // Drops the listeners `owner` owns; the engine calls it when the owner is destroyed.
  void DropListenersOf(Component& owner);

  // The frame's scene-loading step; inline, as most frames have no load pending.
  void Step() {
    if (!pending_.empty()) StepLoads();
  }

 private:
  void StepLoads();
  struct Pending {
    std::shared_ptr<AsyncOperation> op;
    LoadSceneMode mode;
  };
  struct Listener {
    bool owned;
    Handle<Component> owner;
    std::function<void(Scene&, LoadSceneMode)> call;
  };

  void Activate(Pending& p);
  void ReadData(AsyncOperation& op);
  void TearDownOldScenes();
  void Notify(Scene& scene, LoadSceneMode mode);
  static uint64_t OwnerKey(HandleId id) { return (uint64_t{id.index} << 32) | id.generation; }

  Engine* engine_;                              // not owning: the engine owns this manager
  std::vector<std::unique_ptr<Scene>> scenes_;  // [0]: objects kept alive across loads
  std::size_t active_ = 0;
  int nextHandle_ = 1;
  std::vector<Pending> pending_;
  std::map<int, Listener> listeners_;                     // by id: registration order
  std::unordered_map<uint64_t, std::vector<int>> owned_;  // owner -> the ids it owns
  int nextListener_ = 1;
};

}  // namespace engine
