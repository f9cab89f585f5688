// The bought-keys guide ("buyKeyYd"): once per install, from the stored start level on (16, or
// five levels after the level on which the decision first ran), it lifts the wheel and the
// letter-frequency button above the dimming mask, marks the button "free" and pulses a hand
// on it. Pressing the button buys the letter counts for nothing; then the first key is lifted
// and highlighted and the text says how many of its letter the level still needs; a tap
// anywhere (or the back key) closes the guide.
#pragma once
#include <string>
#include <vector>

#include "core/game_state.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "ui/lifted_nodes.h"
#include "ui/popup.h"

namespace game {

class BoughtKeysGuide : public Popup {
 public:
  static constexpr const char* kTemplate = "buyKeyYd";
  static constexpr int kFirstLevel = 16;
  static constexpr int kLevelsLater = 5;
  static constexpr int kMostFramesToWait = 120;
  static constexpr float kEntranceTime = 0.7f;  // the board's side elements are in place

  struct State {
    bool running = false;      // the board's button buys for free
    eng::NodeRef wheel;        // the key panel
    eng::NodeRef buyButton;    // the letter-frequency button
  };
  static State& state() { return gameState<State>(); }

  // The decision at a level's set-up (stores the start level the first time, -1 when it runs);
  // `toolsTestOn` is the A/B switch of the hint tools.
  static bool due(int level, bool toolsTestOn);
  // Decides and opens the guide for the wheel and button given; true when it opened.
  static bool startIfDue(eng::Node* wheel, eng::Node* buyButton);

  eng::NodeRef hand, freeBadge, bubble, text, closeArea;

  void start() override;
  // The guided purchase (the board's button while the guide runs).
  void freeBuy();
  void closeGuide();
  void onBackKey() override;
  void afterCloseAnimation() override { closeGuide(); }

 protected:
  void onPopupDisable() override;

 private:
  void lift(eng::Node* n);
  void putBack();
  eng::Routine afterPurchase();
  eng::Routine liftWhenStill();
  LiftedNodes lifted_;
  eng::NodeRef price_;
  eng::NodeRef firstKey_;
  LiftedNodes firstKeyPlace_;  // the first key, lifted to show its count
  bool closable_ = false;
};

}  // namespace game
