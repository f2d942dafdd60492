#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/meta/field_codec.h"

namespace game {

enum class PickUpType : int32_t { Baton = 0, Key = 1, Gun = 2, none = 3 };

// A pick-up in the city (the key, a gun, a baton). Its second child is the item shown.
class PickUpController : public engine::Component {
 public:
  engine::Handle<engine::GameObject> pickUpObject;

  void OnEnable() override;
  void AddPickup(PickUpType _pickUpType);
  // Shows the baton indicator.
  void AddBaton();
  // Shows the key indicator, hides the open-lock button and ends the task at once.
  void AddKey();
  // Shows the gun indicator and ends the task at once.
  void AddGun();
};

}  // namespace game

template <>
struct engine::EnumNames<game::PickUpType> {
  static constexpr std::array<std::string_view, 4> names = {"Baton", "Key", "Gun", "none"};
};
