/*
 * Describes the Animator and Animation components to the registry, so that scene data can set
 * their fields and bindings can call their operations by name. The strings given here are the
 * names content has to use, so changing one breaks the files that mention it.
 */
#include "engine/animation/register_animation.h"

#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/meta/registry.h"

namespace engine {

void RegisterAnimationComponents(Registry& registry) {
  using Name = const std::string&;
  registry.Register<Animator>("Animator")
      .Field("states", &Animator::states)
      .Field("defaultState", &Animator::defaultState)
      .Field("transitions", &Animator::transitions)
      .Field("parameters", &Animator::parameters)
      .Field("events", &Animator::events)
      .Field("speed", &Animator::speed)
      .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable)
      .Op("Play", static_cast<void (Animator::*)(Name)>(&Animator::Play))
      .Op("SetTrigger", &Animator::SetTrigger)
      .Op("ResetTrigger", &Animator::ResetTrigger)
      .Op("SetBool", &Animator::SetBool)
      .Op("SetInteger", &Animator::SetInteger)
      .Op("SetFloat", static_cast<void (Animator::*)(std::string_view, float)>(&Animator::SetFloat))
      .Op("Rebind", &Animator::Rebind);

  // Animation::Play has two signatures, and the casts tell them apart: the one without arguments
  // becomes "Play", the one taking a name becomes "PlayClip".
  registry.Register<Animation>("Animation")
      .Field("clips", &Animation::clips)
      .Field("clip", &Animation::clip)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Op("Play", static_cast<void (Animation::*)()>(&Animation::Play))
      .Op("PlayClip", static_cast<void (Animation::*)(Name)>(&Animation::Play))
      .Op("Stop", static_cast<void (Animation::*)()>(&Animation::Stop))
      .Op("CrossFade", static_cast<void (Animation::*)(Name, float)>(&Animation::CrossFade));
}

}  // namespace engine
