#pragma once

namespace engine {

class Registry;

// Registers the UI component types for scene data: RectTransform, Canvas, CanvasGroup, Text,
// Image, Button, Slider, Toggle, EventTrigger and EventSystem.
void RegisterUiComponents(Registry& registry);

}  // namespace engine
