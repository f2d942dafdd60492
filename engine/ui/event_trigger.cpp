/*
 * Raises the callbacks bound to an event and loads trigger entries from JSON. Check has to accept
 * the JSON before Apply runs, because Apply indexes eventID without testing that it is there.
 */
#include "engine/ui/event_trigger.h"

namespace engine {

int EventTrigger::Raise(EventTriggerType id) {
  // Over copies of the callbacks: a callback may change the entries.
  std::vector<Event> due;
  for (const EventTriggerEntry& e : entries) {
    if (e.eventID == id) due.push_back(e.callback);
  }
  for (Event& callback : due) callback.Invoke();
  return static_cast<int>(due.size());
}

std::string FieldCodec<EventTriggerEntry>::Kind() {
  return "entry {\"eventID\": " + FieldCodec<EventTriggerType>::Kind() +
         ", \"callback\": " + FieldCodec<Event>::Kind() + "}";
}

std::optional<std::string> FieldCodec<EventTriggerEntry>::Check(const nlohmann::json& j,
                                                                const CheckContext& ctx) {
  if (!j.is_object() || !j.contains("eventID")) {
    return "expected {\"eventID\": name, \"callback\": [bindings]}";
  }
  for (auto& [k, v] : j.items()) {
    // A misspelled optional key, such as "callbck", is reported here instead of passing as a
    // left-out callback.
    if (k != "eventID" && k != "callback") return "unknown key \"" + k + "\"";
  }
  if (auto e = FieldCodec<EventTriggerType>::Check(j["eventID"], ctx)) return "eventID: " + *e;
  if (j.contains("callback")) {
    if (auto e = FieldCodec<Event>::Check(j["callback"], ctx)) {
      // A message starting with an index joins without a separator, so "[0]..." becomes
      // "callback[0]...".
      return (e->starts_with("[") ? "callback" : "callback: ") + *e;
    }
  }
  return std::nullopt;
}

void FieldCodec<EventTriggerEntry>::Apply(EventTriggerEntry& m, const nlohmann::json& j,
                                          const ApplyContext& ctx) {
  FieldCodec<EventTriggerType>::Apply(m.eventID, j["eventID"], ctx);
  if (j.contains("callback")) {
    FieldCodec<Event>::Apply(m.callback, j["callback"], ctx);
  } else {
    // Without this, applying data that leaves the callback out would keep the bindings the entry
    // already had.
    m.callback.bindings().clear();
  }
}

void FieldCodec<EventTriggerEntry>::Remap(EventTriggerEntry& m, const RemapFn& fn) {
  FieldCodec<Event>::Remap(m.callback, fn);
}

}  // namespace engine
