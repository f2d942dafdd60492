#pragma once

#include <optional>
#include <string>

#include "platform/core/callback.h"

namespace platform::ump {

// The consent platform's client, as the User Messaging Platform offers it.

struct ConsentRequestParameters {
  bool TagForUnderAgeOfConsent = false;
};

struct FormError {
  int ErrorCode = 0;
  std::string Message;
};

class ConsentInformation {
 public:
  // Asks for the user's consent information; `onUpdated` gets an error, or none on success.
  static void Update(const ConsentRequestParameters& request,
                     Callback<std::optional<FormError>> onUpdated);
  static bool CanRequestAds();
};

class ConsentForm {
 public:
  // Loads and shows the consent form when the information says one is required; answers once
  // the form is dismissed (or at once when none is needed).
  static void LoadAndShowConsentFormIfRequired(Callback<std::optional<FormError>> onDismissed);
};

}  // namespace platform::ump
