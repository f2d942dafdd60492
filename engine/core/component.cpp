/*
 * Forwards a component's calls to its owner, its type entry and the engine's routine scheduler and
 * invoker. owner_ and type_ start null, so a component must be attached to an object before these
 * calls are made.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/type_info.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const {
  return owner_->name();
}
const std::string& Component::tag() const {
  return owner_->tag();
}
bool Component::CompareTag(std::string_view t) const {
  return owner_->CompareTag(t);
}
std::string_view Component::typeName() const {
  return type_->name;
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // Stored before the engine is told, because OnComponentEnabledChanged reads the flag to choose
  // between enabling and disabling. On an inactive object that call returns at once, and the flag
  // counts when the object is activated.
  enabled_ = value;
  engine().NoteActivityChange();
  engine().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // The body runs up to its first wait inside this call, as game code.
  Engine::StepScope inside(engine());
  return engine().routines().Start(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle routine) {
  engine().routines().Stop(routine);
}
void Component::StopAllCoroutines() {
  engine().routines().StopAll(*this);
}

void Component::Invoke(std::string_view operation, float delaySeconds) {
  engine().invoker().Schedule(*this, operation, delaySeconds, 0.0);
}
void Component::InvokeRepeating(std::string_view operation, float delaySeconds,
                                float repeatSeconds) {
  engine().invoker().Schedule(*this, operation, delaySeconds, repeatSeconds);
}
// Engine::EndComponent makes the same cancel on destruction; disabling the component or
// deactivating its object does not.
void Component::CancelInvoke() {
  engine().invoker().Cancel(*this);
}
void Component::CancelInvoke(std::string_view operation) {
  engine().invoker().Cancel(*this, operation);
}
bool Component::IsInvoking() const {
  return engine().invoker().IsInvoking(*this);
}
bool Component::IsInvoking(std::string_view operation) const {
  return engine().invoker().IsInvoking(*this, operation);
}

}  // namespace engine
