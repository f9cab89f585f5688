#include "engine/sdl/event_mapper.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace eng {
namespace {

class EventMapperTest : public ::testing::Test {
 protected:
  void SetUp() override { mapper.setWindowSize(540, 960); }  // scale 0.5, no bars

  SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.which = which;
      e.button.button = button;
    }
    return e;
  }
  SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  SDL_Event key(SDL_Scancode sc, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    return e;
  }
  SDL_Event window(Uint8 ev, int d1 = 0, int d2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    e.window.data1 = d1;
    e.window.data2 = d2;
    return e;
  }

  Engine engine;
  EventMapper mapper{engine};
};

// The mouse is finger 0 while the left button is held; positions are canvas units, y up.
TEST_F(EventMapperTest, MouseIsFingerZeroInCanvasUnits) {
  mapper.handle(mouse(SDL_MOUSEMOTION, 10, 10));                   // hovering: nothing
  mapper.handle(mouse(SDL_MOUSEBUTTONDOWN, 270, 0));
  mapper.handle(mouse(SDL_MOUSEMOTION, 100, 480));
  mapper.handle(mouse(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT));  // other buttons: nothing
  mapper.handle(mouse(SDL_MOUSEBUTTONUP, 540, 960));
  mapper.handle(mouse(SDL_MOUSEMOTION, 10, 10));
  auto ev = engine.input().takePending();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].phase, TouchPhase::Down);
  EXPECT_EQ(ev[1].phase, TouchPhase::Move);
  EXPECT_EQ(ev[2].phase, TouchPhase::Up);
  for (const auto& e : ev) EXPECT_EQ(e.finger, 0);
  EXPECT_EQ(ev[0].pos, (Vec2{540, 1920}));
  EXPECT_EQ(ev[1].pos, (Vec2{200, 960}));
  EXPECT_EQ(ev[2].pos, (Vec2{1080, 0}));
}

// Mouse events SDL makes up from touches are ignored (the touches come as fingers).
TEST_F(EventMapperTest, SynthesisedMouseFromTouchIsIgnored) {
  mapper.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  mapper.handle(mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(engine.input().takePending().empty());
}

// Touch fingers get the lowest free numbers; a lifted finger's number is reused.
TEST_F(EventMapperTest, TouchFingersGetLowestFreeNumbers) {
  mapper.setWindowSize(1000, 1000);  // bars left and right
  const CanvasView& v = mapper.view();
  mapper.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  mapper.handle(finger(SDL_FINGERDOWN, 12, v.offsetX() / 1000.f, 1.f));
  mapper.handle(finger(SDL_FINGERMOTION, 12, 0.5f, 0.f));
  mapper.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  mapper.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  mapper.handle(finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f));  // never went down: ignored
  auto ev = engine.input().takePending();
  ASSERT_EQ(ev.size(), 5u);
  const int fingers[] = {0, 1, 1, 0, 0};
  for (size_t i = 0; i < ev.size(); ++i) EXPECT_EQ(ev[i].finger, fingers[i]) << i;
  EXPECT_NEAR(ev[0].pos.x, 540, 0.01);
  EXPECT_NEAR(ev[0].pos.y, 960, 0.01);
  EXPECT_NEAR(ev[1].pos.x, 0, 0.01);  // left edge of the canvas, not of the window
  EXPECT_NEAR(ev[1].pos.y, 0, 0.01);
  EXPECT_NEAR(ev[2].pos.y, 1920, 0.01);
  EXPECT_EQ(mapper.activeTouches(), 2);
  // While the mouse holds finger 0, a new touch takes another number.
  mapper.handle(finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
  mapper.handle(finger(SDL_FINGERUP, 12, 0.5f, 0.5f));
  engine.input().takePending();
  mapper.handle(mouse(SDL_MOUSEBUTTONDOWN, 1, 1));
  mapper.handle(finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f));
  ev = engine.input().takePending();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[1].finger, 1);
}

// Escape and the Android back key are the back key; Backspace, Enter, Space and Tab are named
// keys and never the back key; repeats and keys held with Ctrl, Alt or the system key are not
// the game's.
TEST_F(EventMapperTest, BackAndNamedKeys) {
  struct Case { SDL_Scancode sc; bool repeat; Uint16 mod; bool back; std::vector<Key> keys; };
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, false, KMOD_NONE, true, {}},
      {SDL_SCANCODE_AC_BACK, false, KMOD_NONE, true, {}},
      {SDL_SCANCODE_ESCAPE, true, KMOD_NONE, false, {}},
      {SDL_SCANCODE_ESCAPE, false, KMOD_LSHIFT, true, {}},
      {SDL_SCANCODE_BACKSPACE, false, KMOD_NONE, false, {Key::Backspace}},
      {SDL_SCANCODE_RETURN, false, KMOD_NONE, false, {Key::Enter}},
      {SDL_SCANCODE_KP_ENTER, false, KMOD_NUM, false, {Key::Enter}},
      {SDL_SCANCODE_SPACE, false, KMOD_NONE, false, {Key::Space}},
      {SDL_SCANCODE_SPACE, false, KMOD_LSHIFT, false, {Key::Space}},
      {SDL_SCANCODE_TAB, false, KMOD_NONE, false, {Key::Tab}},
      {SDL_SCANCODE_TAB, false, KMOD_LALT, false, {}},
      {SDL_SCANCODE_RETURN, false, KMOD_RCTRL, false, {}},
      {SDL_SCANCODE_BACKSPACE, true, KMOD_NONE, false, {}},
      {SDL_SCANCODE_A, false, KMOD_NONE, false, {}},  // its letter comes as text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.sc) << " mod " << c.mod << " repeat " << c.repeat);
    mapper.handle(key(c.sc, c.repeat, c.mod));
    engine.input().beginFrame();
    EXPECT_EQ(engine.input().backPressed(), c.back);
    EXPECT_EQ(engine.input().keysThisFrame(), c.keys);
    EXPECT_EQ(engine.input().textThisFrame(), "");
  }
}

// Committed text arrives as typed, in any script and in order; a space is the Space key only.
TEST_F(EventMapperTest, TextInput) {
  struct Case { std::vector<const char*> events; std::string typed; };
  const Case cases[] = {
      {{"w", "A", "s"}, "wAs"},
      {{"ж", "Ё"}, "жЁ"},
      {{"ก", "ข"}, "กข"},
      {{"ねこ"}, "ねこ"},          // an input method commits a whole word at once
      {{" "}, ""},
      {{"a b", " "}, "ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    for (const char* t : c.events) mapper.handle(text(t));
    engine.input().beginFrame();
    EXPECT_EQ(engine.input().textThisFrame(), c.typed);
    EXPECT_TRUE(engine.input().keysThisFrame().empty());
    EXPECT_FALSE(engine.input().backPressed());
  }
  // Space as it really arrives, a key press and then its text: one Space key, no text.
  mapper.handle(key(SDL_SCANCODE_SPACE));
  mapper.handle(text(" "));
  engine.input().beginFrame();
  EXPECT_EQ(engine.input().keysThisFrame(), std::vector<Key>{Key::Space});
  EXPECT_EQ(engine.input().textThisFrame(), "");
  // An input method's composition is not text until committed.
  SDL_Event editing{};
  editing.type = SDL_TEXTEDITING;
  SDL_strlcpy(editing.edit.text, "ね", sizeof(editing.edit.text));
  mapper.handle(editing);
  engine.input().beginFrame();
  EXPECT_EQ(engine.input().textThisFrame(), "");
}

// Minimise and focus loss pause; the engine resumes only when both are over.
TEST_F(EventMapperTest, PauseAndResume) {
  mapper.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(engine.paused());
  mapper.handle(window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(mapper.minimised());
  mapper.handle(window(SDL_WINDOWEVENT_RESTORED));
  EXPECT_TRUE(engine.paused());  // still without focus
  mapper.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(engine.paused());
  EXPECT_FALSE(mapper.minimised());
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  mapper.handle(bg);
  EXPECT_TRUE(engine.paused());
  bg.type = SDL_APP_DIDENTERFOREGROUND;
  mapper.handle(bg);
  EXPECT_FALSE(engine.paused());
}

TEST_F(EventMapperTest, ResizeChangesMappingAndQuitStops) {
  mapper.handle(window(SDL_WINDOWEVENT_SIZE_CHANGED, 1080, 1920));
  mapper.handle(mouse(SDL_MOUSEBUTTONDOWN, 1080, 0));
  auto ev = engine.input().takePending();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].pos, (Vec2{1080, 1920}));
  SDL_Event q{};
  q.type = SDL_QUIT;
  EXPECT_FALSE(mapper.handle(q));
  EXPECT_TRUE(mapper.handle(window(SDL_WINDOWEVENT_EXPOSED)));
}

}  // namespace
}  // namespace eng
