#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace sdk {

// The blocking dialog the SDK's no-internet check opens: quit, retry, or open the Wi-Fi
// settings. Its operations are bound to the dialog's buttons.
class NoInternetDialog : public engine::Component {
 public:
  engine::Handle<engine::GameObject> landscape;
  engine::Handle<engine::GameObject> portrait;

  void OnEnable() override;
  void quite();
  void retry();
  void OpenWifiSettings() { OpenAndroidWifiSettings(); }
  void OpenAndroidWifiSettings();

 private:
  engine::GameObject* Layout() const;
};

// The tracking-consent explanation screen; forwards the authorisation status to the SDK.
class ATTDialog : public engine::Component {
 public:
  engine::Handle<engine::GameObject> portrait;
  engine::Handle<engine::GameObject> landscape;

  void Start() override;
  void OKClicked();
  void AuthorizationTrackingReceived(int status);
};

// The tracking-consent screen's variant that only picks its layout.
class CustomATT : public engine::Component {
 public:
  engine::Handle<engine::GameObject> portait;
  engine::Handle<engine::GameObject> landscape;

  void Start() override;
};

}  // namespace sdk
