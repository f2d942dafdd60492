#pragma once

#include <string>
#include <string_view>

#include "engine/ui/graphic.h"

namespace engine {

// A text label. Nothing is drawn; the game and tests read the fields.
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  int alignment = 0;  // 0 upper left ... 8 lower right, row by row

  // Sets the text; a different value is traced as a `text` record.
  void SetText(std::string_view value);
};

}  // namespace engine
