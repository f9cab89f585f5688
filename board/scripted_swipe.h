// A scripted swipe for development runs: at a given virtual time the finger goes down on the
// wheel key of the word's first letter, moves frame by frame along straight lines through the
// keys of the other letters (each key used once, found by its letter) and lifts on the last
// one, through the engine's input like a real finger. Call it before every engine step (the
// window loop's beforeStep hook). A word the wheel cannot spell gives one log line and no
// swipe.
#pragma once
#include <string>
#include <vector>

#include "engine/math.h"

namespace eng {
class Engine;
}

namespace game {

class ScriptedSwipe {
 public:
  static constexpr float kSegmentTime = 0.3f;  // from one key to the next
  static constexpr float kHoldTime = 0.1f;     // on the last key before lifting

  ScriptedSwipe(std::string word, float at);

  void operator()(eng::Engine& engine);

  enum class State { Waiting, Swiping, Done, Failed };
  State state() const { return state_; }
  // The total time from the finger going down to it lifting.
  float duration() const;
  // The canvas centres of the keys of `word` on the wheel on screen, in order; empty when some
  // letter has no free key (letters are matched as written, then upper-cased).
  static std::vector<eng::Vec2> keyCentres(eng::Engine& engine, const std::string& word);

 private:
  std::string word_;
  float at_;
  State state_ = State::Waiting;
  std::size_t letters_ = 0;
  int lastSegment_ = -1;
};

}  // namespace game
