/*
 * Drives the SDK's dialog screens: each one picks a portrait or landscape layout from the current
 * screen orientation and activates it. Button operations and the consent status are passed on to
 * Kavaro, the engine or the Android platform layer. Layout and Kavaro handles are checked before
 * use, so an empty one skips that step.
 */
#include "sdk/dialogs/sdk_dialogs.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/settings/screen.h"
#include "platform/android/android.h"
#include "sdk/kavaro/kavaro.h"

namespace sdk {

namespace {

engine::ScreenOrientation Orientation() {
  return engine::Engine::Current().State<engine::Screen>().orientation;
}

void Activate(const engine::Handle<engine::GameObject>& layout) {
  if (engine::GameObject* g = layout.Get()) g->SetActive(true);
}

}  // namespace

// Every orientation other than LandscapeLeft gets the portrait layout. The orientation is read at
// each call, and the result is null when the chosen handle is empty.
engine::GameObject* NoInternetDialog::Layout() const {
  return Orientation() == engine::ScreenOrientation::LandscapeLeft ? landscape.Get()
                                                                   : portrait.Get();
}

void NoInternetDialog::OnEnable() {
  if (engine::GameObject* g = Layout()) g->SetActive(true);
}

void NoInternetDialog::quite() {
  if (Kavaro* k = Kavaro::Instance().Get()) k->logEvent("AppQuitNoInternet");
  engine().Quit();
}

void NoInternetDialog::retry() {
  const auto reach = engine().State<engine::DeviceInfo>().internetReachability;
  // Still offline: the dialog stays open behind the settings screen, so the user can press retry
  // again after coming back.
  if (reach == engine::NetworkReachability::NotReachable) {
    OpenAndroidWifiSettings();
    return;
  }
  if (engine::GameObject* g = Layout()) g->SetActive(false);
  if (Kavaro* k = Kavaro::Instance().Get()) k->disableNoInternetDialog();
}

void NoInternetDialog::OpenAndroidWifiSettings() {
  // The Java call can throw, for instance when the class is not found; the error is logged here so
  // that it does not escape into the button handler.
  try {
    platform::android::AndroidJavaClass wifi(platform::android::kWifiUtilityClass);
    wifi.CallStatic("openWifiSettings");
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Error opening Android WiFi settings: ") + e.what());
  }
}

void ATTDialog::Start() {
  // The test is the reverse of the one in the other two dialogs: anything but Portrait gets the
  // landscape layout here.
  Activate(Orientation() == engine::ScreenOrientation::Portrait ? portrait : landscape);
}

void ATTDialog::OKClicked() {
  Kavaro::log("Showing ATT Dialog.");
}

void ATTDialog::AuthorizationTrackingReceived(int status) {
  if (Kavaro* k = Kavaro::Instance().Get()) k->ATTStatusRecieved(status);
}

void CustomATT::Start() {
  Activate(Orientation() == engine::ScreenOrientation::LandscapeLeft ? landscape : portait);
}

}  // namespace sdk
