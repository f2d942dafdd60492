#pragma once

// Google Play's client API: the in-app review flow and in-app updates, each an asynchronous
// operation answered through the launch's delivery queue (play_operation.h).
#include "platform/play/app_update.h"      // IWYU pragma: export
#include "platform/play/play_operation.h"  // IWYU pragma: export
#include "platform/play/review.h"          // IWYU pragma: export
