#pragma once

// The native-ad SDK's client API: the view a screen places to show a native ad.
#include "platform/native/native_ad_view.h"  // IWYU pragma: export
