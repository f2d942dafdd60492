#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/core/section_reader.h"

namespace platform {

// How one asynchronous store operation ends: with success, with the named error code, or never.
struct PlayAnswer {
  enum class Outcome { Success, Error, Never };
  Outcome outcome = Outcome::Success;
  std::string error;     // the error code's name, for Outcome::Error
  double seconds = 0.5;  // from the request to the answer

  // Reads "success", "never" or an error code's name (one of `errors`) at `key`, and
  // `key` + "Seconds".
  void Read(const SectionReader& r, std::string_view key, std::string_view secondsKey,
            std::span<const std::string_view> errors);
  bool operator==(const PlayAnswer&) const = default;
};

// The World's "review" section: how Google Play In-App Review answers.
struct ReviewWorld {
  PlayAnswer request;                                        // the review-flow request
  PlayAnswer launch{PlayAnswer::Outcome::Success, {}, 3.0};  // the flow, shown and closed

  void Read(const JsonReader& reader, const JsonReader::Json& section, const std::string& place);
  bool operator==(const ReviewWorld&) const = default;
};

// The World's "update" section: how Google Play In-App Updates answers.
struct UpdateWorld {
  PlayAnswer check;  // the update-information request
  bool available = false;
  std::optional<int> stalenessDays;  // days since the store learnt of the update
  int priority = 0;                  // 0..5
  double downloadSeconds = 20.0;     // background download of a flexible update
  bool declined = false;             // the player declines the update screen
  PlayAnswer install;                // the completion request

  void Read(const JsonReader& reader, const JsonReader::Json& section, const std::string& place);
  bool operator==(const UpdateWorld&) const = default;
};

}  // namespace platform
