// The mouse wheel reaches the input as notches at the mouse's last canvas position (flipped
// wheels counted the natural way); wheels of touch screens and sideways turns are left out.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/sdl/event_mapper.h"

namespace eng {
namespace {

SDL_Event wheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  e.wheel.direction = direction;
  e.wheel.which = which;
  return e;
}

SDL_Event motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

TEST(WheelMapping, NotchesArriveWhereTheMouseIs) {
  Engine engine;
  EventMapper mapper{engine};
  mapper.setWindowSize(540, 960);  // scale 0.5, no bars
  mapper.handle(motion(270, 480));  // hovering, no button held
  mapper.handle(wheel(-2));
  mapper.handle(wheel(3, SDL_MOUSEWHEEL_FLIPPED));
  mapper.handle(wheel(1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID));  // a touch screen: not a wheel
  mapper.handle(wheel(0));                                            // sideways only: nothing
  mapper.handle(motion(0, 0));
  mapper.handle(wheel(1));
  const auto events = engine.input().takeWheel();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].pos, (Vec2{540, 960}));
  EXPECT_FLOAT_EQ(events[0].notches, -2);
  EXPECT_FLOAT_EQ(events[1].notches, -3);
  EXPECT_EQ(events[2].pos, (Vec2{0, 1920}));
  EXPECT_FLOAT_EQ(events[2].notches, 1);
  EXPECT_TRUE(engine.input().takePending().empty()) << "hovering and the wheel press no finger";
}

}  // namespace
}  // namespace eng
