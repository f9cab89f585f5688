// Steps of a scenario on the main board: solve the level on screen with its own words and press
// the level-complete popup's Next (whichever of its Next buttons is shown).
#pragma once
#include <gtest/gtest.h>

#include "board/puzzle_board.h"
#include "progress/level_complete_popup.h"
#include "scenario_game.h"
#include "ui/popup.h"

namespace scenario {

// Swipes every word of the level, waits for the popup's Next and taps it; `afterNext` seconds
// of game time then run.
inline void finishLevel(ScenarioGame& game, float afterNext) {
  ASSERT_NE(game.board(), nullptr);
  const auto words = game.board()->levelWords;
  for (const auto& w : words) {
    ASSERT_TRUE(game.swipe(w)) << w;
    game.advance(1.5f);
  }
  ASSERT_TRUE(game.runUntil(
      [] { return game::LevelCompletePopup::current() && game::LevelCompletePopup::current()->nextUsable; }, 12))
      << "top popup " << game::Popup::topName().value_or("none") << ", solved " << game.board()->levelSolved;
  eng::Node* popup = game::LevelCompletePopup::current()->node();
  eng::Node* next = nullptr;
  for (const char* path : {"nextbtn", "nextbtnAndRewardbtn/next", "weakNext/next"})
    if (eng::Node* b = popup->findPath(path); b && b->activeInHierarchy()) next = b;
  ASSERT_NE(next, nullptr);
  ASSERT_TRUE(game.tap(next));
  game.advance(afterNext);
}

}  // namespace scenario
