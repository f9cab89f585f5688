// How much of the screen's bottom edge the banner ad takes: 0 while no banner is shown, else
// its height on the 1080-wide canvas. The ad layer sets it; screens move their bottom parts up
// by it (ui/banner_room.h) and learn of changes through changed().
#pragma once
#include "core/game_state.h"
#include "engine/event.h"

namespace game {

class BannerSpace {
 public:
  BannerSpace() = delete;
  // Height of the banner strip: 50 on a narrow phone, 90 where the screen is wider than
  // 800 density-independent units (the desktop window's 1080 units are).
  static constexpr float kNarrowHeight = 50.f;
  static constexpr float kWideHeight = 90.f;

  static float height();
  static void set(float height);
  static eng::Event<>& changed();
};

}  // namespace game
