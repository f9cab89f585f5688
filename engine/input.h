// Input in canvas coordinates: fingers (mouse and touch screens map to fingers) and the back
// key (Escape, Backspace, Android back). Back ends feed events; the engine dispatches them at
// the start of the next frame to the topmost node under the finger that has a pointer or
// button part and is interactable (group parts can block).
#pragma once
#include <vector>

#include "engine/math.h"

namespace eng {

enum class TouchPhase { Down, Move, Up };

struct TouchEvent {
  int finger = 0;
  TouchPhase phase = TouchPhase::Down;
  Vec2 pos;  // canvas units
};

struct Finger { int id; Vec2 pos; };

class Input {
 public:
  // Called by back ends (or tests).
  void pushTouch(TouchEvent e) { pending_.push_back(e); }
  void pushBack() { backPending_ = true; }

  // What game code reads.
  int touchCount() const { return static_cast<int>(fingers_.size()); }
  const std::vector<Finger>& fingers() const { return fingers_; }
  bool backPressed() const { return back_; }          // true during the frame it arrived
  bool fingerDownThisFrame() const { return downThisFrame_; }
  bool fingerUpThisFrame() const { return upThisFrame_; }

  // Engine-internal.
  std::vector<TouchEvent> takePending();
  void beginFrame();
  void applyTouch(const TouchEvent& e);

 private:
  std::vector<TouchEvent> pending_;
  std::vector<Finger> fingers_;
  bool backPending_ = false, back_ = false;
  bool downThisFrame_ = false, upThisFrame_ = false;
};

}  // namespace eng
