#pragma once

#include <string>

#include "platform/core/section_reader.h"

namespace platform {

// The World's "consent" section: how the consent platform answers.
struct ConsentWorld {
  enum class Update { Answer, Error, Never };
  Update update = Update::Answer;
  double updateDelay = 0.8;  // seconds from the request to the information update's answer
  std::string errorMessage = "Consent information could not be updated";
  bool formRequired = true;
  double formDelay = 2.5;  // seconds the player takes over the form (or its load when none)
  bool formError = false;
  std::string formErrorMessage = "Consent form could not be loaded";
  bool canRequestAds = true;

  // Applies a section of a world file over these values.
  void Read(const JsonReader& reader, const JsonReader::Json& section, const std::string& place);
  bool operator==(const ConsentWorld&) const = default;
};

}  // namespace platform
