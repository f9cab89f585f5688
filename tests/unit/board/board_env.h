// Fixture of the board tests: the game environment with the English fixture levels loaded and
// helpers to put a board on a node, to give it a hand-made word list and to spell a word
// through the judging path.
#pragma once
#include "../core/game_env.h"
#include "board/main_level_board.h"
#include "board/puzzle_board.h"
#include "platform/text.h"

namespace game::test {

class BoardEnv : public GameEnv {
 protected:
  void SetUp() override {
    GameEnv::SetUp();
    prefs().SetInt("MaxEnglishLevels_5_3", 1915);
    LevelData::initLanguage(0);
    logs.clear();
  }
  void TearDown() override {
    if (holder) holder->destroyNow();
    holder.reset();
    GameEnv::TearDown();
  }

  // A main-level board on `level`, set up after one frame.
  MainLevelBoard* openLevel(int level) {
    SharedState::state().level = level;
    holder = engine->persistentRoot()->addChild("board");
    auto* b = holder->addBehaviour<MainLevelBoard>();
    engine->step();
    return b;
  }

  // A bare board with a hand-made word list (board order as given), one key per letter of
  // `letters`.
  PuzzleBoard* bareBoard(const std::vector<std::string>& words, const std::string& letters) {
    holder = engine->persistentRoot()->addChild("bare");
    auto* b = holder->addBehaviour<PuzzleBoard>();
    b->levelWords = words;
    for (auto& w : words) {
      b->wordLengths.push_back(static_cast<int>(plat::text::length(w)));
      std::vector<PuzzleBoard::Cell> cells;
      for (std::size_t i = 0; i < plat::text::length(w); ++i) cells.push_back(std::make_shared<GridCell>());
      b->wordCells.push_back(cells);
    }
    b->levelLetters = letters;
    for (char32_t c : plat::text::toU32(letters)) {
      auto k = std::make_shared<WheelKey>();
      k->letter = plat::text::toUtf8(c);
      b->keys.push_back(k);
    }
    return b;
  }

  static void spell(PuzzleBoard* b, const std::string& word) {
    b->spelledWord.setText(word);
    b->judgeSpelledWord();
  }

  // The states of every cell, word by word ("0" empty, "1" hinted, "2"/"3" solved).
  static std::vector<std::string> states(const PuzzleBoard* b) {
    std::vector<std::string> out;
    for (auto& word : b->wordCells) {
      std::string s;
      for (auto& c : word) s += static_cast<char>('0' + c->state);
      out.push_back(s);
    }
    return out;
  }

  eng::NodePtr holder;
};

}  // namespace game::test
