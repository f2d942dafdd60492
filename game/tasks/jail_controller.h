#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class FreeApesTaskController;

// A jail of a free-apes task, disabled until its task arms it. Armed, it shows its lock (a
// trigger tagged "JailLock"), its caged apes and its minimap marker; OpenLocks (the HUD's key
// button) frees its apes, hides the lock and reports the jail open to its task.
class JailController : public engine::Component {
 public:
  engine::Handle<FreeApesTaskController> m_freeApesTaskController;
  engine::Handle<engine::GameObject> jailLockObject;
  int32_t NumberOfApes = 1;
  std::vector<engine::Handle<engine::GameObject>> _spawnedApes;

  void Start() override;
  void SpawnGorillas(int32_t currentApeIndex);
  void OpenLocks();
  bool isOpen() const { return open_; }

 private:
  // The apes in use: NumberOfApes entries, or as many as there are.
  std::size_t apesInUse() const;
  bool open_ = false;
};

}  // namespace game
