/*
 * Passes the game screen's button actions on to the current scene, and drops them when there is
 * none. Shuffle, hint and key purchase also need an empty letter selection; pause and next do not.
 */
#include "board/game_slect.h"

#include "board/game_scene.h"
#include "board/letter_wheel.h"

namespace game {

bool GameSlect::wheelFree() {
  if (LetterWheel::single) {
    // A selection the board has already released is cleared first, so a finished word does not
    // block the button.
    LetterWheel::single->sync();
    if (!LetterWheel::single->selectionEmpty()) return false;
  }
  if (GameScene* b = GameScene::single)
    for (auto& k : b->keylist)
      if (k->selected) return false;
  return true;
}

void GameSlect::shuffle() {
  if (GameScene::single && wheelFree()) GameScene::single->shuffle();
}

void GameSlect::hint() {
  if (GameScene::single && wheelFree()) GameScene::single->hintbtn();
}

void GameSlect::buykey() {
  if (GameScene::single && wheelFree()) GameScene::single->buykeybtn();
}

void GameSlect::pause() {
  if (GameScene::single) GameScene::single->Pausebtn();
}

void GameSlect::next() {
  if (GameScene::single) GameScene::single->nextbtn();
}

}  // namespace game
