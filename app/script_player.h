// Plays an InputScript into the engine: call it before every engine step (the window loop's
// beforeStep, or the headless loop). A step runs when the game's time reaches its moment, or
// once the step before it has finished (a tap lifts in the next frame, a swipe takes its
// time, a picture waits for the frame to be drawn). Taps and swipes go through the input
// layer like a real finger; keys and text through eng::Input. A step that cannot be done (no
// such node, no wheel key for a letter, a picture not written) logs a line naming the script
// line, the script goes on, and failures() counts it for the run's exit status.
#pragma once
#include <optional>
#include <string>

#include "app/input_script.h"
#include "board/scripted_swipe.h"

namespace eng {
class Engine;
class Node;
}  // namespace eng

namespace app {

class ScriptPlayer {
 public:
  explicit ScriptPlayer(InputScript script);

  void operator()(eng::Engine& engine);

  // The picture file a shot step is waiting for, once per frame: the caller draws the frame
  // after this step and reports with shotTaken(). Nothing while no picture is due.
  std::optional<std::string> takeShotRequest();
  void shotTaken(bool written);

  // True once every step has run.
  bool finished() const;
  int failures() const { return failures_; }
  // True once a quit step ended the run (rather than the game itself).
  bool quitStepRan() const { return quitStepRan_; }
  const InputScript& script() const { return script_; }

  // The node a tap names: a path from the scene's root ("Start2/Canvas/playBtn", the scene's
  // name first) or a node's name; null when there is none or it is not on screen.
  static eng::Node* findTarget(eng::Engine& engine, const std::string& target);

 private:
  // Runs step `next_` (or goes on with it); true when it is over.
  bool run(eng::Engine& engine, const ScriptStep& step);
  void fail(const ScriptStep& step, const std::string& why);

  InputScript script_;
  std::size_t next_ = 0;
  bool started_ = false;        // step next_ has begun (a tap is down, a swipe under way)
  std::optional<game::ScriptedSwipe> swipe_;
  eng::Vec2 tapPoint_{};
  std::optional<std::string> shotDue_;
  bool shotHandedOut_ = false;
  int failures_ = 0;
  bool quitStepRan_ = false;
};

}  // namespace app
