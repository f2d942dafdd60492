/*
 * Keeps the selection, tells the event triggers of the objects involved when it changes, and
 * passes mouse and touch positions to the UI system for pointer questions. Enabling joins that
 * system and disabling leaves it; the static lookup asks the same system for the current one.
 */
#include "engine/ui/event_system.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

void RaiseOn(const Handle<GameObject>& object, EventTriggerType id) {
  GameObject* o = object.Get();
  if (o == nullptr) return;
  for (EventTrigger* t : o->GetComponents<EventTrigger>()) {
    if (t->isActiveAndEnabled()) t->Raise(id);
  }
}

}  // namespace

Handle<EventSystem> EventSystem::current() {
  return Engine::Current().State<UiSystem>().currentEventSystem();
}

void EventSystem::SetSelectedGameObject(Handle<GameObject> object) {
  if (object == selected_) return;
  const Handle<GameObject> previous = selected_;
  // Stored before the events go out, so a Deselect callback already reads the new selection, and
  // selecting the same object again from a callback returns early instead of recursing.
  selected_ = object;
  RaiseOn(previous, EventTriggerType::Deselect);
  RaiseOn(object, EventTriggerType::Select);
}

bool EventSystem::IsPointerOverGameObject() const {
  const Vector3 p = engine().State<InputSystem>().mousePosition();
  return engine().State<UiSystem>().IsPointerOverUi(Vector2(p));
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
  const std::optional<Touch> touch = engine().State<InputSystem>().FindTouch(fingerId);
  return touch && engine().State<UiSystem>().IsPointerOverUi(touch->position);
}

void EventSystem::OnEnable() {
  engine().State<UiSystem>().Join(*this);
}

void EventSystem::Start() {
  if (firstSelectedGameObject) SetSelectedGameObject(firstSelectedGameObject);
}

void EventSystem::OnDisable() {
  engine().State<UiSystem>().Leave(*this);
}

}  // namespace engine
