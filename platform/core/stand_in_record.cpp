/*
 * Builds one trace record through chained Add() calls and writes it at most once. The constructor
 * asks the trace whether it listens to this kind, and that answer holds for the whole life of the
 * builder. When it does not, each Add() returns at once and Write() records nothing, so callers
 * need no check of their own.
 */
#include "platform/core/stand_in_record.h"

#include "engine/core/engine.h"

namespace platform {

Param Param::String(std::string name, std::string value) {
  // Only the value member matching `kind` is set. The others keep their defaults, so the defaulted
  // comparison does not trip over leftovers.
  Param p;
  p.name = std::move(name);
  p.kind = Kind::String;
  p.text = std::move(value);
  return p;
}

Param Param::Long(std::string name, int64_t value) {
  Param p;
  p.name = std::move(name);
  p.kind = Kind::Long;
  p.integer = value;
  return p;
}

Param Param::Double(std::string name, double value) {
  Param p;
  p.name = std::move(name);
  p.kind = Kind::Double;
  p.number = value;
  return p;
}

StandInRecord::StandInRecord(std::string_view kind) : kind_(kind) {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  enabled_ = e != nullptr && e->trace().enabled(kind_);
  if (enabled_) fields_ = engine::Trace::Fields::object();
}

// Covers builders used as a temporary, whose chain ends without a Write() call.
StandInRecord::~StandInRecord() {
  Write();
}

StandInRecord& StandInRecord::Add(std::string_view key, std::string_view value) {
  if (enabled_) fields_[std::string(key)] = std::string(value);
  return *this;
}

StandInRecord& StandInRecord::Add(std::string_view key, bool value) {
  if (enabled_) fields_[std::string(key)] = value;
  return *this;
}

StandInRecord& StandInRecord::Add(std::string_view key, int value) {
  if (enabled_) fields_[std::string(key)] = value;
  return *this;
}

StandInRecord& StandInRecord::Add(std::string_view key, int64_t value) {
  if (enabled_) fields_[std::string(key)] = value;
  return *this;
}

StandInRecord& StandInRecord::Add(std::string_view key, double value) {
  if (enabled_) fields_[std::string(key)] = value;
  return *this;
}

StandInRecord& StandInRecord::Add(std::string_view key, const std::vector<Param>& params) {
  if (!enabled_) return *this;
  // Starts as an array so that empty `params` still give a list. A Long named "level" with value 3
  // is added as ["level", "long", 3].
  auto list = engine::Trace::Fields::array();
  for (const Param& p : params) {
    switch (p.kind) {
      case Param::Kind::String:
        list.push_back({p.name, "string", p.text});
        break;
      case Param::Kind::Long:
        list.push_back({p.name, "long", p.integer});
        break;
      case Param::Kind::Double:
        list.push_back({p.name, "double", p.number});
        break;
    }
  }
  fields_[std::string(key)] = std::move(list);
  return *this;
}

StandInRecord& StandInRecord::Add(std::string_view key,
                                  const std::vector<std::pair<std::string, std::string>>& pairs) {
  if (!enabled_) return *this;
  auto list = engine::Trace::Fields::array();
  for (const auto& [k, v] : pairs) list.push_back({k, v});
  fields_[std::string(key)] = std::move(list);
  return *this;
}

void StandInRecord::Write() {
  if (written_) return;
  // Set before anything is recorded, so the destructor does nothing after an explicit Write(). The
  // fields are moved out below, and anything added afterwards reaches no record.
  written_ = true;
  if (!enabled_) return;
  // Looked up again because the engine current at construction may no longer be so.
  if (engine::Engine* e = engine::Engine::CurrentOrNull())
    e->trace().Record(kind_, std::move(fields_));
}

}  // namespace platform
