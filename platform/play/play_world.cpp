/*
 * Registers the "review" and "update" World sections and reads them from JSON into the answers the
 * store gives. Both section readers name the keys they accept, then hand each store operation to
 * PlayAnswer::Read, which turns one word into an outcome and takes the delay from a second key.
 */
#include "platform/play/play_world.h"

#include <vector>

#include "platform/play/app_update.h"
#include "platform/play/review.h"
#include "platform/world/world_section.h"

namespace platform {

namespace {

// This folder's World sections.
const WorldSectionRegistration<ReviewWorld> kReviewWorldSection("review", 100);
const WorldSectionRegistration<UpdateWorld> kUpdateWorldSection("update", 110);

}  // namespace

void PlayAnswer::Read(const SectionReader& r, std::string_view key, std::string_view secondsKey,
                      std::span<const std::string_view> errors) {
  // The delay is read before the outcome key is looked for, so a section may change the timing
  // alone and keep the outcome it had.
  r.Seconds(secondsKey, seconds);
  if (!r.Has(key)) return;
  const std::string text = r.reader().Text(r.At(key), r.Place(key));
  if (text == "success") {
    outcome = Outcome::Success;
    return;
  }
  if (text == "never") {
    outcome = Outcome::Never;
    return;
  }
  // The accepted words are gathered while searching, so a failed match can name them all: for a
  // review key, "success, never, PlayStoreNotFound, ErrorRequestingFlow" and so on.
  std::string list = "success, never";
  for (std::string_view e : errors) {
    if (e == text) {
      outcome = Outcome::Error;
      error = text;
      return;
    }
    list += ", " + std::string(e);
  }
  r.reader().Fail(r.Place(key), "\"" + text + "\" is not one of: " + list);
}

void ReviewWorld::Read(const JsonReader& reader, const JsonReader::Json& section,
                       const std::string& place) {
  const SectionReader r(reader, section, place,
                        {"request", "requestSeconds", "launch", "launchSeconds"});
  request.Read(r, "request", "requestSeconds", play::kReviewErrors);
  launch.Read(r, "launch", "launchSeconds", play::kReviewErrors);
}

void UpdateWorld::Read(const JsonReader& reader, const JsonReader::Json& section,
                       const std::string& place) {
  const SectionReader r(reader, section, place,
                        {"check", "checkSeconds", "available", "stalenessDays", "priority",
                         "downloadSeconds", "declined", "install", "installSeconds"});
  check.Read(r, "check", "checkSeconds", play::kUpdateErrors);
  r.Read("available", available);
  // Three cases: a missing key keeps the current value, null clears it to unknown, and a number
  // from 0 to 100000 replaces it.
  if (r.Has("stalenessDays")) {
    if (r.At("stalenessDays").is_null()) {
      stalenessDays.reset();
    } else {
      int days = 0;
      r.Read("stalenessDays", days, 0, 100000);
      stalenessDays = days;
    }
  }
  r.Read("priority", priority, 0, 5);
  r.Seconds("downloadSeconds", downloadSeconds);
  r.Read("declined", declined);
  install.Read(r, "install", "installSeconds", play::kUpdateErrors);
}

}  // namespace platform
