/*
 * Tests the control's own switch before walking its canvas groups, and hands selection to the
 * current event system, which raises the events.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::Select() {
  if (Handle<EventSystem> system = EventSystem::current()) {
    system->SetSelectedGameObject(Handle<GameObject>(&gameObject()));
  }
}

}  // namespace engine
