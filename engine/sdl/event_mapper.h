// Turns SDL events into the engine's input: the mouse is finger 0 (while a button is held),
// touch-screen fingers get the lowest free finger numbers, positions become canvas units
// (y up, letter-box aware); Escape and the Android back key press the back key; typed text
// (SDL text input, so any layout and input method) becomes the engine's text, Enter, Backspace,
// Space and Tab its named keys (a space is a key, never also text; with Ctrl, Alt or the
// system key held a key is the desktop's, not the game's); minimising, losing focus or going to
// the background pauses the engine, coming back resumes.
#pragma once
#include <SDL2/SDL.h>

#include <map>

#include "engine/sdl/canvas_view.h"

namespace eng {

class Engine;

class EventMapper {
 public:
  explicit EventMapper(Engine& engine) : engine_(engine) {}

  // Window size in the units of mouse events (points). With canvas fitting on, the engine's
  // canvas takes the window's shape as well (Engine::fittedCanvas).
  void setWindowSize(int w, int h);
  void setFitCanvas(bool on) { fitCanvas_ = on; }
  const CanvasView& view() const { return view_; }

  // Handles one event; returns false when the event asks the program to quit.
  bool handle(const SDL_Event& e);
  bool minimised() const { return minimised_; }
  int activeTouches() const { return static_cast<int>(touches_.size()); }

 private:
  int fingerFor(SDL_FingerID id, bool create);
  void setPaused(bool paused);
  Engine& engine_;
  CanvasView view_;
  std::map<SDL_FingerID, int> touches_;
  bool mouseDown_ = false;
  Vec2 mousePos_{0, 0};  // the mouse's last window position (the wheel scrolls what it is over)
  bool minimised_ = false;
  bool unfocused_ = false;
  bool fitCanvas_ = false;
};

}  // namespace eng
