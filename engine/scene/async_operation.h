#pragma once

// Scene loading is part of the core; this include path stays for existing code.
#include "engine/core/async_operation.h"
