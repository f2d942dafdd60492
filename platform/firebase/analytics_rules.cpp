/*
 * Decides what becomes of an analytics event before it is kept. The event name is tested first,
 * and a problem there drops the whole event; after that a problem costs only the parameter
 * concerned, or the end of its text. Events and parameters share the naming rules of NameProblem,
 * while the list of reserved event names applies to events alone. No state is kept between calls.
 */
#include "platform/firebase/analytics_rules.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace platform::firebase {

namespace {

// The array size has to match the entries: a missing one would leave an empty prefix, and every
// name starts with that.
constexpr std::array<std::string_view, 3> kReservedPrefixes = {"firebase_", "google_", "ga_"};
// Compared with the whole name, so "ad_click" is refused and "ad_click_2" is not.
constexpr std::array<std::string_view, 31> kReservedEvents = {"ad_activeview",
                                                              "ad_click",
                                                              "ad_exposure",
                                                              "ad_query",
                                                              "ad_reward",
                                                              "adunit_exposure",
                                                              "app_background",
                                                              "app_clear_data",
                                                              "app_exception",
                                                              "app_remove",
                                                              "app_store_refund",
                                                              "app_store_subscription_cancel",
                                                              "app_store_subscription_convert",
                                                              "app_store_subscription_renew",
                                                              "app_upgrade",
                                                              "app_update",
                                                              "dynamic_link_app_open",
                                                              "dynamic_link_app_update",
                                                              "dynamic_link_first_open",
                                                              "error",
                                                              "first_open",
                                                              "first_visit",
                                                              "in_app_purchase",
                                                              "notification_dismiss",
                                                              "notification_foreground",
                                                              "notification_open",
                                                              "notification_receive",
                                                              "os_update",
                                                              "session_start",
                                                              "session_start_with_rollout",
                                                              "user_engagement"};

// Plain ASCII ranges that don't depend on the locale, so accented letters don't count as letters.
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// Returns the first problem in the order tested. The empty test has to come before name[0] is
// read, and the length limit is inclusive: 40 characters pass, 41 don't.
std::string NameProblem(const std::string& name) {
  if (name.empty()) return "empty name";
  if (name.size() > kMaxNameLength) return "name longer than 40 characters";
  if (!IsLetter(name[0])) return "name does not start with a letter";
  for (char c : name) {
    if (!IsLetter(c) && !IsDigit(c) && c != '_') {
      return "name holds characters other than letters, digits and underscores";
    }
  }
  // Case counts and the underscore is part of the prefix: "ga_start" is refused, "game_start" and
  // "GA_start" pass.
  for (std::string_view p : kReservedPrefixes) {
    if (name.starts_with(p)) return "name uses the reserved prefix \"" + std::string(p) + "\"";
  }
  return {};
}

CheckedEvent CheckEvent(const std::string& name, std::vector<Param> parameters) {
  CheckedEvent out;
  if (std::string p = NameProblem(name); !p.empty()) {
    out.dropped = true;
    out.reason = "event " + p;
    return out;
  }
  if (std::find(kReservedEvents.begin(), kReservedEvents.end(), name) != kReservedEvents.end()) {
    out.dropped = true;
    out.reason = "reserved event name";
    return out;
  }
  for (Param& param : parameters) {
    // The name is tested before the count, so a badly named parameter uses up none of the 25
    // places: of 27 parameters with one bad name, 25 are kept and the last valid one is dropped.
    if (std::string p = NameProblem(param.name); !p.empty()) {
      out.repairs.push_back("parameter \"" + param.name + "\" dropped: " + p);
      continue;
    }
    if (out.parameters.size() == kMaxParameters) {
      out.repairs.push_back("parameter \"" + param.name + "\" dropped: more than 25 parameters");
      continue;
    }
    // Only text has a length limit. A value of 130 characters keeps its first 100 and the
    // parameter stays in the event.
    if (param.kind == Param::Kind::String && param.text.size() > kMaxTextValueLength) {
      param.text.resize(kMaxTextValueLength);
      out.repairs.push_back("parameter \"" + param.name + "\" cut to 100 characters");
    }
    // Moved last, because the notes above still need the name.
    out.parameters.push_back(std::move(param));
  }
  return out;
}

}  // namespace platform::firebase
