/*
 * Ties each UI component's name to the fields and operations that scene data can reach, with one
 * chain of builder calls per type. Two helpers add the members inherited from Graphic and
 * Selectable and return the same builder, so the chain continues with the type's own members. The
 * strings are the names data uses, so they stay put when a C++ member is renamed.
 */
#include "engine/ui/register_ui.h"

#include "engine/meta/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {

template <class T>
Registry::Builder<T>& GraphicFields(Registry::Builder<T>& b) {
  // Naming the field type lets a pointer to a Graphic member convert to one of T, which template
  // deduction would not do.
  return b.template Field<Vector4>("color", &Graphic::color)
      .template Field<bool>("raycastTarget", &Graphic::raycastTarget);
}

template <class T>
Registry::Builder<T>& SelectableFields(Registry::Builder<T>& b) {
  // The casts turn pointers to Selectable's methods into pointers to T's, matching the type being
  // registered.
  return b.template Field<bool>("interactable", &Selectable::interactable)
      .Op("SetInteractable", static_cast<void (T::*)(bool)>(&Selectable::SetInteractable))
      .Op("Select", static_cast<void (T::*)()>(&Selectable::Select));
}

}  // namespace

// Image and Slider declare this function a friend, which lets it bind their private fields.
void RegisterUiComponents(Registry& registry) {
  registry.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);

  registry.Register<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder);

  registry.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

  auto text = registry.Register<Text>("Text");
  // The helper takes a non-const reference, so the builder lives in a variable that outlasts the
  // chain.
  GraphicFields(text)
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Op("SetText", &Text::SetText);

  auto image = registry.Register<Image>("Image");
  // fillAmount binds the raw field, with no clamping or trace on a write; the SetFillAmount
  // operation goes through the setter.
  GraphicFields(image)
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::imageType)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("preserveAspect", &Image::preserveAspect)
      .Op("SetFillAmount", &Image::SetFillAmount);

  auto button = registry.Register<Button>("Button");
  SelectableFields(button).Field("onClick", &Button::onClick);

  auto slider = registry.Register<Slider>("Slider");
  // Limits and value are bound as raw fields, so their order does not matter and writing them
  // raises no event. A value of 5 written while maxValue is still 1 survives until maxValue
  // becomes 10; SetValue would have cut it to 1.
  SelectableFields(slider)
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("value", &Slider::value_)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Op("SetValue", &Slider::SetValue)
      .Op("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
      .Op("SetNormalizedValue", &Slider::SetNormalizedValue);

  auto toggle = registry.Register<Toggle>("Toggle");
  SelectableFields(toggle)
      .Field("isOn", &Toggle::isOn_)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Op("SetIsOn", &Toggle::SetIsOn)
      .Op("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);

  // The JSON keys of an entry are defined by FieldCodec<EventTriggerEntry>, not here.
  registry.Register<EventTrigger>("EventTrigger").Field("entries", &EventTrigger::entries);

  registry.Register<EventSystem>("EventSystem")
      .Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject);
}

}  // namespace engine
