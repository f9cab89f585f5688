/*
 * Translates SDL events into the engine's touches, wheel steps, keys and text, and pauses the
 * engine while the window is away. Mouse and touch share one set of finger numbers, with the mouse
 * as finger 0, and positions pass through the canvas view before they are pushed. handle() returns
 * false when the application should end.
 */
#include "engine/sdl/event_mapper.h"

#include <string>

#include "engine/engine.h"

namespace eng {

int EventMapper::fingerFor(SDL_FingerID id, bool create) {
  auto it = touches_.find(id);
  if (it != touches_.end()) return it->second;
  if (!create) return -1;
  // Takes the lowest free number: with 0 and 1 down, lifting 0 gives 0 to the next finger. While
  // the mouse button is held, 0 counts as used and a first touch gets 1.
  for (int n = 0;; ++n) {
    bool used = mouseDown_ && n == 0;
    for (const auto& [k, v] : touches_) used = used || v == n;
    if (!used) {
      touches_[id] = n;
      return n;
    }
  }
}

void EventMapper::setPaused(bool paused) {
  if (engine_.paused() != paused) engine_.setPaused(paused);
}

void EventMapper::setWindowSize(int w, int h) {
  // The view needs the new output size in either case. With fitting on, the engine's canvas
  // changes next and the view copies it back, so both work with the same canvas.
  view_.setOutput(w, h);
  if (!fitCanvas_) return;
  engine_.setCanvasSize(Engine::fittedCanvas(w, h));
  view_.setCanvas(engine_.canvasSize());
}

bool EventMapper::handle(const SDL_Event& e) {
  Input& in = engine_.input();
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report touches as mouse events under this id; taking them would deliver the
      // same finger twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      {
        bool zeroTaken = false;
        for (const auto& [k, v] : touches_) zeroTaken = zeroTaken || v == 0;
        if (zeroTaken) break;  // a touch already holds finger 0
      }
      mouseDown_ = true;
      mousePos_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      in.pushTouch({0, TouchPhase::Down, view_.toCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)})});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // Stored even with no button held, because the wheel case uses it as the place being
      // scrolled.
      mousePos_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      if (!mouseDown_) break;
      in.pushTouch({0, TouchPhase::Move, view_.toCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)})});
      break;
    case SDL_MOUSEBUTTONUP:
      // A release counts only after an accepted press, so one refused because a touch held finger
      // 0 sends no stray Up.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      in.pushTouch({0, TouchPhase::Up, view_.toCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)})});
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
      // A flipped direction means SDL's values have the opposite sign, so negating them gives one
      // convention.
      const float notches = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      in.pushWheel({view_.toCanvas(mousePos_), notches});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = e.tfinger;
      int finger = fingerFor(f.fingerId, e.type == SDL_FINGERDOWN);
      if (finger < 0) break;  // motion or lift of a finger we never saw go down
      // SDL gives finger positions as 0..1 of the window, so x = 0.5 on a 1080 pixel output is
      // pixel 540.
      Vec2 p = view_.toCanvas({f.x * view_.outputWidth(), f.y * view_.outputHeight()});
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Down
                         : e.type == SDL_FINGERUP ? TouchPhase::Up
                                                  : TouchPhase::Move;
      in.pushTouch({finger, phase, p});
      // Freed only after the Up is pushed; the number may then go to another finger.
      if (phase == TouchPhase::Up) touches_.erase(f.fingerId);
      break;
    }
    case SDL_KEYDOWN: {
      // Holding a key down counts as one press, for back as well.
      if (e.key.repeat) break;
      const SDL_Scancode sc = e.key.keysym.scancode;
      // Tested before the modifiers, so Escape goes back even with Ctrl or Alt held.
      if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK) {
        in.pushBack();
        break;
      }
      if (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) break;  // a desktop shortcut
      switch (sc) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER: in.pushKey(Key::Enter); break;
        case SDL_SCANCODE_BACKSPACE: in.pushKey(Key::Backspace); break;
        case SDL_SCANCODE_SPACE: in.pushKey(Key::Space); break;
        case SDL_SCANCODE_TAB: in.pushKey(Key::Tab); break;
        default: break;
      }
      break;
    }
    case SDL_TEXTINPUT: {
      // Committed text only (an input method's composition comes as editing events and is
      // left to it). Spaces are the Space key above, so they are not text as well.
      std::string text;
      // The array bound stops the loop even without a terminator. Dropping spaces byte by byte is
      // sound in UTF-8, where the space byte never occurs inside a longer character.
      for (const char* c = e.text.text; *c && c < e.text.text + sizeof(e.text.text); ++c)
        if (*c != ' ') text += *c;
      if (!text.empty()) in.pushText(text);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: setWindowSize(e.window.data1, e.window.data2); break;
        // Minimising and losing focus are tracked apart, and either one pauses. The engine resumes
        // only when both are over: a window restored without focus stays paused until focus
        // arrives.
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; setPaused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; setPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          minimised_ = false;
          if (!unfocused_) setPaused(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          unfocused_ = false;
          if (!minimised_) setPaused(false);
          break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: minimised_ = true; setPaused(true); break;
    // Coming to the foreground clears both flags, so resuming does not depend on a separate focus
    // event.
    case SDL_APP_DIDENTERFOREGROUND: minimised_ = false; unfocused_ = false; setPaused(false); break;
    case SDL_APP_TERMINATING: return false;
    default: break;
  }
  return true;
}

}  // namespace eng
