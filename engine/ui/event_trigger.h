#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/meta/event.h"
#include "engine/meta/field_codec.h"

namespace engine {

enum class EventTriggerType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  Drag,
  Drop,
  Scroll,
  UpdateSelected,
  Select,
  Deselect,
  Move,
  InitializePotentialDrag,
  BeginDrag,
  EndDrag,
  Submit,
  Cancel,
};

template <>
struct EnumNames<EventTriggerType> {
  static constexpr std::array<std::string_view, 17> names = {"PointerEnter",
                                                             "PointerExit",
                                                             "PointerDown",
                                                             "PointerUp",
                                                             "PointerClick",
                                                             "Drag",
                                                             "Drop",
                                                             "Scroll",
                                                             "UpdateSelected",
                                                             "Select",
                                                             "Deselect",
                                                             "Move",
                                                             "InitializePotentialDrag",
                                                             "BeginDrag",
                                                             "EndDrag",
                                                             "Submit",
                                                             "Cancel"};
};

// One reaction of an EventTrigger: the callback raised for an event on its object.
struct EventTriggerEntry {
  EventTriggerType eventID = EventTriggerType::PointerClick;
  Event callback;
};

// Raises callbacks for pointer and selection events on its object, entry by entry in order.
class EventTrigger : public Component {
 public:
  std::vector<EventTriggerEntry> entries;

  // Raises every entry for `id`; returns how many there were.
  int Raise(EventTriggerType id);
};

// Scene data of an entry: {"eventID": name, "callback": [bindings]} (callback may be left out).
template <>
struct FieldCodec<EventTriggerEntry> {
  static std::string Kind();
  static std::optional<std::string> Check(const nlohmann::json& j, const CheckContext& ctx);
  static void Apply(EventTriggerEntry& m, const nlohmann::json& j, const ApplyContext& ctx);
  static void Remap(EventTriggerEntry& m, const RemapFn& fn);
};

}  // namespace engine
