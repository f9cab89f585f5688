// The swipe guide ("huaciYd") of the very first level: it lifts the wheel and the level's
// first word's cells above the dimming mask, marks the keys of that word swipeable under the
// mask (the others dimmed), says which letters to swipe and loops a hand along the path with a line growing
// behind it. It runs once per install ("huaciyd"); the first word written into the grid, or
// the back key, closes it, and everything lifted goes back where it came from.
#pragma once
#include <string>
#include <vector>

#include "core/game_state.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "ui/lifted_nodes.h"
#include "ui/popup.h"

namespace game {

class PuzzleBoard;

class SwipeGuide : public Popup {
 public:
  static constexpr const char* kTemplate = "huaciYd";
  static constexpr float kHandStepTime = 1.5f;
  static constexpr float kHandFadeTime = 0.5f;
  static constexpr float kLineThickness = 24.f;
  static constexpr float kEntranceTime = 0.7f;  // the board's side elements are in place

  struct State {
    bool running = false;  // swipes are judged although the mask is up
  };
  static State& state() { return gameState<State>(); }

  // For each letter of `word` in order, the first key whose letter it is (a repeated letter
  // takes the same key again); letters no key shows are passed over.
  static std::vector<int> pathKeys(const std::string& word, const std::vector<std::string>& keyLetters);
  // The guide's text: `format` with {0} every letter but the last, each in double quotes and
  // joined by commas, {1} the last letter and {2} the word.
  static std::string guideText(const std::string& format, const std::string& word);

  // Opens the guide on the board on screen (nothing when it has no first word).
  static void open();
  // Closes the open guide at once.
  static void closeNow();

  eng::NodeRef text, hand;
  std::vector<eng::NodeRef> lines;  // line pieces, one per step of the path

  void start() override;
  void onBackKey() override { close(); }
  void afterCloseAnimation() override { close(); }

  // Puts back what was lifted, stops the hand, hides the mask and the guide.
  void close();

 protected:
  void onPopupDisable() override;

 private:
  eng::Routine drawPath(std::vector<int> keyIndices);
  void lift(eng::Node* n);
  void liftPath(const std::vector<int>& path);
  void markKeys(const std::vector<int>& path);
  void putBack();
  LiftedNodes lifted_;
  std::vector<eng::NodeRef> guideKeys_;
};

}  // namespace game
