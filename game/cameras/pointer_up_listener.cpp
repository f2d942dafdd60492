/*
 * Resolves an operation by its registered name and binds it to a control's pointer-up event. Both
 * lookups come before the trigger is added, so an empty control or unknown name changes nothing
 * and reports nothing.
 */
#include "game/cameras/pointer_up_listener.h"

#include "engine/meta/registry.h"
#include "engine/ui/event_trigger.h"

namespace game {

void AddPointerUpListener(engine::Handle<engine::GameObject> control, engine::Component& receiver,
                          std::string_view operation) {
  if (!control) return;
  const engine::OperationInfo* op = receiver.type().FindOperation(operation);
  if (op == nullptr) return;
  auto* trigger = control->GetComponent<engine::EventTrigger>();
  if (trigger == nullptr) trigger = &control->AddComponent<engine::EventTrigger>();
  // Repeated calls find their earlier binding here and stop. Another receiver, or another
  // operation of the same receiver, still gets an entry of its own.
  for (const engine::EventTriggerEntry& e : trigger->entries) {
    if (e.eventID != engine::EventTriggerType::PointerUp) continue;
    for (const engine::EventBinding& b : e.callback.bindings()) {
      if (b.target.Get() == &receiver && b.operation == op) return;
    }
  }
  engine::EventTriggerEntry entry;
  entry.eventID = engine::EventTriggerType::PointerUp;
  engine::EventBinding binding;
  binding.target = engine::Handle<engine::Component>(&receiver);
  binding.operation = op;
  binding.describe = receiver.gameObject().Path() + " " + std::string(receiver.typeName()) + "." +
                     std::string(operation);
  entry.callback.AddBinding(std::move(binding));
  trigger->entries.push_back(std::move(entry));
}

}  // namespace game
