#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class GameObject;

// The scene's UI event hub: the current selection and pointer-over-UI questions. The current
// one is the most recently enabled event system of the engine running on this thread.
class EventSystem : public Component {
 public:
  // Selected when the event system starts.
  Handle<GameObject> firstSelectedGameObject;

  // Null when no event system is enabled.
  static Handle<EventSystem> current();

  Handle<GameObject> currentSelectedGameObject() const { return selected_; }
  // Raises Deselect on the old selection's EventTrigger and Select on the new one's; nothing
  // happens when the selection does not change.
  void SetSelectedGameObject(Handle<GameObject> object);

  // Whether the mouse pointer (which mirrors the first touch) is over a UI graphic that
  // catches pointers.
  bool IsPointerOverGameObject() const;
  // Whether that finger touches the screen this frame over such a graphic.
  bool IsPointerOverGameObject(int fingerId) const;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  Handle<GameObject> selected_;
};

}  // namespace engine
