#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/scene/async_operation.h"

namespace engine {

class Engine;
class Component;
struct SceneSpec;

// Scenes by build index and name, loaded asynchronously one after another; a finished
// single-mode load replaces the active scene (objects kept alive stay).
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  int sceneCountInBuildSettings() const;
  Scene& GetActiveScene() { return *scenes_.at(active_); }
  Scene& persistentScene() { return *scenes_.front(); }
  Scene* FindScene(int handle) const;
  std::vector<Scene*> LoadedScenes() const;
  int BuildIndexOf(std::string_view name) const;  // -1 when the build has no such scene

  // Null (with an error logged) for an index or name the build does not have.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  // Loads at once, outside the frame loop: the first scene of a launch, and tests.
  void LoadSceneNow(int buildIndex);
  bool loading() const { return !pending_.empty(); }

  // Called after each load with the new scene. A listener with an owner is dropped once the
  // owner is destroyed.
  int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener,
                             Handle<Component> owner = {});
  void RemoveSceneLoadedListener(int id);

  // The frame's scene-loading step.
  void Step();

 private:
  struct Pending {
    std::shared_ptr<AsyncOperation> op;
    LoadSceneMode mode;
  };
  struct Listener {
    int id;
    bool owned;
    Handle<Component> owner;
    std::function<void(Scene&, LoadSceneMode)> call;
  };

  void Activate(Pending& p);
  void Notify(Scene& scene, LoadSceneMode mode);

  Engine* engine_;                              // not owning: the engine owns this manager
  std::vector<std::unique_ptr<Scene>> scenes_;  // [0]: objects kept alive across loads
  std::size_t active_ = 0;
  int nextHandle_ = 1;
  std::vector<Pending> pending_;
  std::vector<Listener> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine
