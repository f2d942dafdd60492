#pragma once

#include <array>
#include <string_view>

#include "engine/meta/assets.h"
#include "engine/meta/field_codec.h"
#include "engine/ui/graphic.h"

namespace engine {

class Registry;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

template <>
struct EnumNames<ImageType> {
  static constexpr std::array<std::string_view, 4> names = {"Simple", "Sliced", "Tiled", "Filled"};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array<std::string_view, 5> names = {"Horizontal", "Vertical", "Radial90",
                                                            "Radial180", "Radial360"};
};

// A sprite shown on a canvas; Filled images show the fillAmount part of it (health bars,
// cooldowns). Nothing is drawn; the game and tests read the fields.
class Image : public Graphic {
 public:
  AssetRef<Sprite> sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  bool preserveAspect = false;

  // Always within [0, 1], whatever was set. A change is traced as a `fill` record.
  float fillAmount() const;
  void SetFillAmount(float value);
  // Shows another sprite; a change is traced as a `sprite` record.
  void SetSprite(AssetRef<Sprite> value);

 private:
  friend void RegisterUiComponents(Registry& registry);
  float fillAmount_ = 1.0f;
};

}  // namespace engine
