/*
 * Answers both group questions with one walk up the parents, which ends at the first enabled group
 * that refuses.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine {
namespace {

template <class Test>
bool AllGroupsAllow(const GameObject& object, Test test) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!test(*g)) return false;
      // Takes effect after the loop, so the other groups on this same object are still tested and
      // can refuse.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  return AllGroupsAllow(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  return AllGroupsAllow(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace engine
