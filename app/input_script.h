// A script of input for a run of the game (--script FILE): one step a line, each at a moment of
// the game's time, for tests and for anyone reproducing a bug by hand.
//
//   # blank lines and lines starting with # are skipped
//   at 2.5 tap Start2/Canvas/playBtn     a node path (from the scene's root) or a node name
//   at 4 swipe WAS                       across the wheel keys of WAS
//   at 5 key Escape                      Escape (the back key), Backspace, Enter, Space, Tab
//   at 6 type was                        typed text, UTF-8 (spaces at its ends dropped)
//   at 7 shot /tmp/a.png                 a picture of that frame
//   at 8 open Help                       opens a popup template by name (pictures of popups
//                                        whose opener is not on screen)
//   at 9 quit
//
// Times are seconds from the start and never go backwards; an argument is whole UTF-8 without
// control characters (a tab inside it is kept). read() checks every line; the
// first wrong one gives an error "FILE:LINE: what is wrong" and no steps.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"

namespace app {

struct ScriptStep {
  enum class Action { Tap, Swipe, Key, Type, Shot, Open, Quit };
  int line = 0;              // line number in the file, from 1
  float at = 0;              // seconds of game time
  Action action = Action::Quit;
  std::string argument;      // node, word, text or file; the key's name for Key
  bool backKey = false;      // Key: the back key (Escape) rather than a named key
  eng::Key key = eng::Key::Enter;
};

class InputScript {
 public:
  // Reads the script text; `fileName` names the file in errors.
  static InputScript read(std::string_view text, const std::string& fileName);
  // Reads the file; a file that cannot be read is an error naming it.
  static InputScript load(const std::string& fileName);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& fileName() const { return fileName_; }
  const std::vector<ScriptStep>& steps() const { return steps_; }

  // "FILE:LINE" of a step, for log lines about it.
  std::string where(const ScriptStep& step) const;

 private:
  std::string fileName_;
  std::string error_;
  std::vector<ScriptStep> steps_;
};

}  // namespace app
