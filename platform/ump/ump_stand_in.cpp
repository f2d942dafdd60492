/*
 * Answers the consent client's calls from the World's "consent" section. The static client
 * functions hold no state and forward to the current launch's UmpStandIn. A successful Update sets
 * updated_, which LoadAndShowForm needs before it shows a form, and canRequestAds_ changes only
 * when an update or form succeeds. Answers arrive through Services' Post, and calls and answers
 * are traced as "consent" records.
 */
#include "platform/ump/ump_stand_in.h"

#include "engine/core/engine.h"
#include "platform/ads/ad_answers.h"
#include "platform/core/dialog_answers.h"
#include "platform/core/services.h"
#include "platform/core/stand_in_record.h"
#include "platform/world/world.h"

namespace platform {

namespace {

UmpStandIn& Launch() {
  return Services::Current().Get<UmpStandIn>();
}

}  // namespace

void ump::ConsentInformation::Update(const ConsentRequestParameters& request,
                                     Callback<std::optional<FormError>> onUpdated) {
  Launch().Update(request, std::move(onUpdated));
}

bool ump::ConsentInformation::CanRequestAds() {
  const bool can = Launch().canRequestAds();
  StandInRecord("consent").Add("call", "CanRequestAds").Add("result", can);
  return can;
}

void ump::ConsentForm::LoadAndShowConsentFormIfRequired(
    Callback<std::optional<FormError>> onDismissed) {
  Launch().LoadAndShowForm(std::move(onDismissed));
}

UmpStandIn::UmpStandIn(const World& world) : world_(world.Section<ConsentWorld>()) {}

void UmpStandIn::Update(const ump::ConsentRequestParameters& request,
                        Callback<std::optional<ump::FormError>> onUpdated) {
  StandInRecord("consent")
      .Add("call", "Update")
      .Add("underAgeOfConsent", request.TagForUnderAgeOfConsent);
  // The call is already recorded, but nothing is posted, so onUpdated never runs.
  if (world_.update == ConsentWorld::Update::Never) return;
  Services::Current().Post(world_.updateDelay, onUpdated.target(), [this, onUpdated] {
    // Connectivity is checked when the answer is due, not when the call was made, and being
    // offline overrides a World that says "answer".
    const bool offline = !Services::Current().online();
    if (world_.update == ConsentWorld::Update::Error || offline) {
      const std::string message =
          offline ? "Network error: no internet connection" : world_.errorMessage;
      StandInRecord("consent").Add("answer", "Update").Add("error", message);
      onUpdated(ump::FormError{1, message});
      return;
    }
    // Set before onUpdated runs, so that a callback which asks for the form straight away finds
    // the update done. A failed update leaves the flag as it was.
    updated_ = true;
    // Without a form to fill the stored answer stands; with one, it counts once dismissed.
    if (!world_.formRequired) canRequestAds_ = world_.canRequestAds;
    StandInRecord("consent").Add("answer", "Update").Add("formRequired", world_.formRequired);
    onUpdated(std::nullopt);
  });
}

void UmpStandIn::LoadAndShowForm(Callback<std::optional<ump::FormError>> onDismissed) {
  // Without an earlier successful update no form is shown, even if the World requires one; the
  // call then ends without an error.
  const bool show = updated_ && world_.formRequired;
  StandInRecord("consent").Add("call", "LoadAndShowConsentFormIfRequired").Add("shown", show);
  engine::Engine& engine = engine::Engine::Current();
  // A form error skips the dialog even with a person present, and is answered by the timed path
  // below.
  if (show && !world_.formError && engine.State<AdAnswers>().personPresent()) {
    // A person at the screen fills the form.
    DialogAnswers::Dialog form;
    form.title = "Consent";
    form.text = "This app and its partners would like to use your data to show you ads.";
    form.choices = {"Consent", "Do not consent"};
    form.answer = [this, onDismissed](std::size_t choice) {
      Services::Current().Post(0.0, onDismissed.target(), [this, onDismissed, choice] {
        // Choice 0 is "Consent", the first entry of form.choices, so reordering the choices would
        // invert the result. The World's canRequestAds and formDelay play no part here.
        canRequestAds_ = choice == 0;
        StandInRecord("consent").Add("answer", "ConsentForm").Add("canRequestAds", canRequestAds_);
        onDismissed(std::nullopt);
      });
    };
    engine.State<DialogAnswers>().Add(std::move(form));
    return;
  }
  const double delay = show ? world_.formDelay : 0.0;
  // The value of show is fixed at the call, so an update that answers during the delay does not
  // change how this form ends.
  Services::Current().Post(delay, onDismissed.target(), [this, onDismissed, show] {
    if (show && world_.formError) {
      StandInRecord("consent").Add("answer", "ConsentForm").Add("error", world_.formErrorMessage);
      onDismissed(ump::FormError{2, world_.formErrorMessage});
      return;
    }
    if (show) canRequestAds_ = world_.canRequestAds;
    StandInRecord("consent").Add("answer", "ConsentForm").Add("canRequestAds", canRequestAds_);
    onDismissed(std::nullopt);
  });
}

}  // namespace platform
