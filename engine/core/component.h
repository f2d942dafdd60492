#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Engine;
struct TypeInfo;

// The steps a component may take part in. The engine only calls a step on components whose
// class overrides it; the rest cost nothing for it.
enum StepBit : uint32_t {
  kStepAwake = 1u << 0,
  kStepOnEnable = 1u << 1,
  kStepStart = 1u << 2,
  kStepUpdate = 1u << 3,
  kStepLateUpdate = 1u << 4,
  kStepOnGUI = 1u << 5,
  kStepOnDisable = 1u << 6,
  kStepOnDestroy = 1u << 7,
  kStepTrigger = 1u << 8,
  kStepFocus = 1u << 9,
  kStepPause = 1u << 10,
};

// Behaviour attached to a scene object. Subclasses override the steps they need; step
// overrides must be public so the engine can tell which ones a class has.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return *transform_; }
  Engine& engine() const;  // inline in game_object.h
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;  // inline in game_object.h

  // The registered type of this component (name, fields, operations); may be the generic
  // entry for classes that were never registered.
  const TypeInfo& type() const { return *type_; }
  std::string_view typeName() const;
  uint32_t stepMask() const { return steps_; }
  // The dense index of its class entry (1 and up); 0 before it is attached to an object.
  uint32_t typeIndex() const { return typeIndex_; }

  // Steps.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationPause(bool) {}

  // Routines run on this component: stopped by a stop request, by deactivating the object or
  // by destroying the component; disabling the component does not stop them.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle routine);
  void StopAllCoroutines();

  // Delayed calls by operation name, in scaled time.
  void Invoke(std::string_view operation, float delaySeconds);
  void InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view operation) const;

  // Shortcuts to the owner.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

 protected:
  // A copy (for object copies) starts as a new component with the same settings.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class StepList;
  friend class Scheduler;
  friend class SceneManager;
  friend class Invoker;
  friend struct ObjectBuilder;

  GameObject* owner_ = nullptr;     // not owning: the owner holds this component
  Transform* transform_ = nullptr;  // the owner's, which lives inside it
  const TypeInfo* type_ = nullptr;
  uint32_t typeIndex_ = 0;
  uint32_t steps_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  bool pauseGreeted_ = false;       // heard pause(false) before its first start
  bool ownsSceneListener_ = false;  // owns a scene-loaded listener, dropped with it
  uint32_t focusSlot_ = ~0u;        // place among the focus listeners, if it is one
  // The scheduler's: this component's routines, some ended. The first is held inline, so the
  // common component with one routine at a time needs no list of its own.
  uint64_t firstRoutine_ = 0;
  std::vector<uint64_t> routineIds_;
  uint32_t firstCall_ = ~0u;  // the invoker's: the slot of one of its delayed calls
  std::array<uint32_t, 3> listSlot_{~0u, ~0u, ~0u};
};

// Which steps a component class overrides, found at compile time.
template <class T>
constexpr uint32_t StepMaskOf() {
  uint32_t m = 0;
#define ONSLAUGHT_STEP(fn, bit) \
  if constexpr (!std::is_same_v<decltype(&T::fn), decltype(&Component::fn)>) m |= bit;
  ONSLAUGHT_STEP(Awake, kStepAwake)
  ONSLAUGHT_STEP(OnEnable, kStepOnEnable)
  ONSLAUGHT_STEP(Start, kStepStart)
  ONSLAUGHT_STEP(Update, kStepUpdate)
  ONSLAUGHT_STEP(LateUpdate, kStepLateUpdate)
  ONSLAUGHT_STEP(OnGUI, kStepOnGUI)
  ONSLAUGHT_STEP(OnDisable, kStepOnDisable)
  ONSLAUGHT_STEP(OnDestroy, kStepOnDestroy)
  ONSLAUGHT_STEP(OnTriggerEnter, kStepTrigger)
  ONSLAUGHT_STEP(OnTriggerStay, kStepTrigger)
  ONSLAUGHT_STEP(OnTriggerExit, kStepTrigger)
  ONSLAUGHT_STEP(OnApplicationFocus, kStepFocus)
  ONSLAUGHT_STEP(OnApplicationPause, kStepPause)
#undef ONSLAUGHT_STEP
  return m;
}

}  // namespace engine
