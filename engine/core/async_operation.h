#pragma once

#include <functional>
#include <vector>

namespace engine {

// Progress of an asynchronous scene load. Progress stops at 0.9 while activation is held back;
// the load is done only once the new scene is active.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool v) { allowActivation_ = v; }
  int buildIndex() const { return buildIndex_; }
  void OnCompleted(std::function<void()> f) { completed_.push_back(std::move(f)); }

 private:
  friend class SceneManager;
  int buildIndex_ = -1;
  float progress_ = 0.0f;
  bool done_ = false;
  bool allowActivation_ = true;
  bool dataLoaded_ = false;
  int64_t requestFrame_ = 0;
  std::vector<std::function<void()>> completed_;
};

}  // namespace engine
