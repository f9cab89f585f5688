// The hint guides ("hintyd"): type 0 teaches the basic hint after a wrong swipe (from the third
// level on, until the hint was used once), type 1 the multi-letter hint the first time it is
// offered. Each lifts the grid and the taught button above the dimming mask, hides the
// button's price under a "free" badge and pulses a hand on it; pressing the button closes the
// guide and gives that hint for free. The back key closes it too. What was lifted always goes
// back, also when the scene ends under it.
#pragma once
#include <string>
#include <vector>

#include "core/game_state.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "ui/lifted_nodes.h"
#include "ui/popup.h"

namespace game {

class HintGuide : public Popup {
 public:
  static constexpr const char* kTemplate = "hintyd";
  static constexpr int kBasicHint = 0;
  static constexpr int kMultiLetterHint = 1;
  static constexpr int kMostFramesToWait = 120;

  struct State {
    int type = kBasicHint;
    eng::NodeRef button;      // the button taught
    eng::NodeRef grid;        // the grid panel
    std::string letter;       // the multi-letter hint's letter
    bool alternativeLayout = false;  // the multi-letter button of the layout without bought keys
  };
  static State& state() { return gameState<State>(); }

  // Opens guide `type` for `button` (its price child "Text" or "Price" hides while it runs)
  // and the grid panel `grid`. Type 0 stores "hintyd".
  static void open(int type, eng::Node* button, eng::Node* grid, const std::string& letter = {},
                   bool alternativeLayout = false);
  // The guide's text for a type (the multi-letter one names its letter).
  static std::string textFor(int type, const std::string& letter);

  eng::NodeRef hand, freeBadge, basicBubble, multiBubble, multiText;

  void start() override;
  void onBackKey() override { close(); }
  void afterCloseAnimation() override { close(); }
  void close();

 protected:
  void onPopupDisable() override;

 private:
  eng::Routine liftGridWhenStill(eng::NodePtr grid);
  void lift(eng::Node* n, bool last);
  void putBack();
  LiftedNodes lifted_;
  std::vector<eng::NodeRef> hidden_;  // the button's price text (and cover) hidden while it runs
};

}  // namespace game
