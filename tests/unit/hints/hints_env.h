// Fixture of the hint-tool tests: the board fixture with a level list long enough for levels
// from index 30 on, the hint tools linked to the board, a dimming mask, a
// basic hint button and the multi-letter tool built beside the board.
#pragma once
#include <string>
#include <vector>

#include "../board/board_env.h"
#include "board/cell_view.h"
#include "economy/hint_hooks.h"
#include "economy/hint_link.h"
#include "economy/hint_tools.h"
#include "board/main_level_hooks.h"

namespace game::test {

class HintEnv : public BoardEnv {
 protected:
  static constexpr int kLevel = 34;

  void SetUp() override {
    BoardEnv::SetUp();
    linkHintsToBoard();
    LevelData::state().levelLines.resize(40, "ETSAR-EAT;TEA");
    ui = engine->persistentRoot()->addChild("ui");
    mask = ui->addChild("zhepanl");
    mask->setActive(false);
    SharedState::setDimmingMask(mask.get());
    hintButton = ui->addChild("hintbtn");
    tool = HintTools::create(*ui, hintButton.get());
  }
  void TearDown() override {
    if (holder) holder->destroyNow();
    holder.reset();
    if (ui) ui->destroyNow();
    ui.reset();
    BoardEnv::TearDown();
  }

  // The main board on level `level` with the level line `line`, the tool set up for it.
  // The level set-up runs the frog tutorial (and so holds the multi-letter one back) when asked.
  static void frogTutorialNext(bool on) {
    boardHooks().frogActive = [on] { return on; };
    mainLevelHooks().openFrogTutorial = [on] { return on; };
  }

  MainLevelBoard* level(const std::string& line, int index = kLevel, bool frogTutorial = false) {
    if (holder) holder->destroyNow();
    LevelData::state().levelLines[static_cast<std::size_t>(index)] = line;
    prefs().DeleteKey("FinishWord");  // every case starts with a fresh level
    frogTutorialNext(frogTutorial);
    return openLevel(index);
  }

  // Cell looks for every cell of the board, so outlines and the pulse can be seen.
  void drawCells(PuzzleBoard* b) {
    for (auto& word : b->wordCells)
      for (auto& cell : word) {
        auto n = CellView::build();
        holder->addChild(n);
        n->getBehaviour<CellView>()->bind(cell);
      }
  }

  // Sets the letters of word w at the given columns to state 1, as earlier hints would.
  static void openLetters(PuzzleBoard* b, int w, const std::vector<int>& cols) {
    const std::u32string word = plat::text::toU32(b->levelWords[static_cast<std::size_t>(w)]);
    for (int c : cols) b->cellAt(w, c)->setLetter(plat::text::toUtf8(word[static_cast<std::size_t>(c)]), GridCell::kHinted);
  }

  // Row of a word in board order.
  static int row(const PuzzleBoard* b, const std::string& w) {
    for (std::size_t i = 0; i < b->levelWords.size(); ++i)
      if (b->levelWords[i] == w) return static_cast<int>(i);
    return -1;
  }

  static std::string textOf(const eng::NodeRef& ref) {
    auto n = ref.lock();
    return n && n->text ? n->text->text : std::string{};
  }
  static bool shown(const eng::NodeRef& ref) {
    auto n = ref.lock();
    return n && n->activeSelf();
  }

  eng::NodePtr ui, mask, hintButton;
  HintTools* tool = nullptr;
};

}  // namespace game::test
