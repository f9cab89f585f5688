// The update prompt ("gengxPanl") of the start screen, with the configured title, text and
// button. A remind count of 100 or more for this version makes it a forced update: it opens
// first in the start-up chain, has no close button and the back key does nothing. A smaller
// count shows the optional prompt that many times per version; once it is closed it does not
// come back in this run, and the daily gift or the seven-day box may follow it.
#pragma once
#include "core/game_state.h"
#include "engine/node.h"
#include "ui/popup.h"

namespace game {

// What the update prompt keeps for the run (a part of the game state).
struct UpdatePromptState {
  enum class Decision { Undecided, Show, Done };
  Decision decision = Decision::Undecided;
  int remindTimes = 0;  // the configured remind count of this version
};

class UpdatePrompt : public Popup {
 public:
  static constexpr const char* kTemplate = "gengxPanl";
  static constexpr int kForcedTimes = 100;
  static constexpr float kVersionMark = 7.f;

  static UpdatePromptState& state() { return gameState<UpdatePromptState>(); }
  // The start-up chain's first check: opens the forced prompt; true when it opened.
  static bool forcedUpdate();
  // After the hint discount closed: the optional prompt (counted per version), else the
  // daily gift, else the seven-day box; true when one of them opened.
  static bool reminder();
  static eng::NodePtr build();

  eng::NodeRef title, content, button, closeButtonNode;

  bool forced() const { return state().remindTimes >= kForcedTimes; }
  // The update button: the store page; an optional prompt then closes at once.
  void update();
  // Close button and back key: only an optional prompt closes.
  void close();
  void onBackKey() override { close(); }
  void afterCloseAnimation() override;
  void start() override;

 private:
  void finish();
  bool finished_ = false;
};

}  // namespace game
