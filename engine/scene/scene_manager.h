#pragma once

// The scene manager is part of the core; this include path stays for existing code.
#include "engine/core/scene_manager.h"
