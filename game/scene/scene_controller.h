#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace game {

class SceneController;

// The scene navigator of the whole run. The first one created survives scene loads; every later
// copy removes its own object. Moves between scenes go through it one asynchronous load at a
// time, and it carries the chosen story level into the gameplay scene.
class SceneController : public engine::Component {
 public:
  // The surviving navigator of this launch (null before the first one is created).
  static engine::Handle<SceneController>& instance();

  int32_t SceneNumber = 0;  // build index of the latest request
  int32_t MainMenuSceneNo = 1;
  int32_t currentLevel = 2;  // 1-based story level chosen for the gameplay scene
  bool isLoadingScene = false;

  void Awake() override;

  void MakeSingleton();
  int32_t getSceneNumber() const;
  void NextScene();
  void PreviousScene();
  void GotoMainMenu();
  void GotoScene(int32_t _SceneNumber);
  // Loads `sceneIndex` in place of the current scene and clears isLoadingScene once it is done.
  engine::Routine LoadSceneAsync(int32_t sceneIndex);

 private:
  int32_t ActiveIndex() const;
  int32_t BuildSceneCount() const;
};

}  // namespace game
