/*
 * Turns the puzzle on the board into a picture that asks friends for help, saves it and tells the
 * player where it went. ask() fetches the current board, hands it to describe(), and opens the
 * popup only once a file path has come back. describe() reads the board without changing it and
 * replays it as calls on an AskFriendsPicture, reporting each step through gaevent as well.
 * place() fixes the grid position of each word.
 */
#include "progress/ask_friends.h"

#include "assets/sound_player.h"
#include "config/strategy_values.h"
#include "core/core_hooks.h"
#include "core/game_helpers.h"
#include "engine/log.h"
#include "engine/random.h"
#include "platform/text.h"
#include "progress/picture_saved_popup.h"
#include "ui/panel_parts.h"

namespace game {

namespace {

// Whether the cell shows the special word's star: its look says so when it has one; a board
// without looks (headless) asks the model.
bool showsStar(const PuzzleBoard& board, std::size_t word, const GridCell& cell) {
  // The look is asked first because it is what the player sees; the model rule below serves only
  // cells without a node.
  if (eng::Node* look = cell.node()) {
    eng::Node* star = look->findPath("xing");
    return star && star->activeSelf();
  }
  return static_cast<int>(word) == board.specialWordRow && cell.state == GridCell::kEmpty;
}

}  // namespace

AskFriends::Place AskFriends::place(int word, int words, int columns) {
  // Rounds up, so 7 words in 3 columns make 3 rows: words 0 to 2 fill column 0, words 3 to 5
  // column 1, and word 6 lands at column 2, row 0. Without columns, all words go into column 0.
  const int rows = columns > 0 ? (words + columns - 1) / columns : words;
  if (rows <= 0) return {};
  return {word / rows, word % rows};
}

AskFriendsPicture AskFriends::describe(const PuzzleBoard& board, int theme) {
  std::vector<std::string> letters;
  for (char32_t c : plat::text::toU32(board.levelLetters)) letters.push_back(plat::text::toUtf8(c));
  const int n = static_cast<int>(letters.size());
  const int columns = std::max(1, GameHelpers::instance().layoutWords(board.wordLengths).columns);
  AskFriendsPicture picture(theme, columns, n);
  gaevent("buildder:" + std::to_string(columns) + "," + std::to_string(n));
  gaevent("askfrend diaoyong");

  // Every letter takes a slot of its own, drawn at random from the slots still free.
  std::vector<int> free;
  for (int i = 0; i < n; ++i) free.push_back(i);
  for (const auto& letter : letters) {
    // Draws an index into the free slots, not a slot number. With {0, 1, 2} free, index 1 gives
    // slot 1 and leaves {0, 2}, so index 1 then gives slot 2.
    const int at = eng::Random::shared().range(0, static_cast<int>(free.size()));
    const int slot = free[static_cast<std::size_t>(at)];
    picture.setKeyChar(slot, letter);
    gaevent("setKeyChar:" + std::to_string(slot) + "," + letter);
    free.erase(free.begin() + at);
  }

  const int words = static_cast<int>(board.levelWords.size());
  for (int i = 0; i < words && i < static_cast<int>(board.wordCells.size()); ++i) {
    const auto [column, row] = place(i, words, columns);
    const auto& cells = board.wordCells[static_cast<std::size_t>(i)];
    const auto wordLetters = plat::text::toU32(board.levelWords[static_cast<std::size_t>(i)]);
    // The row must exist before its cells are set, as the picture ignores cells it does not have.
    // Walking the words in order makes the row from place() match the row appended here, provided
    // no word is without cells.
    picture.addWord(column, static_cast<int>(cells.size()));
    gaevent("addWord:" + std::to_string(column) + "," + std::to_string(cells.size()));
    for (std::size_t j = 0; j < cells.size(); ++j) {
      const GridCell& cell = *cells[j];
      const std::string pos = std::to_string(column) + "," + std::to_string(row) + "," + std::to_string(j);
      if (cell.state != GridCell::kEmpty) {
        // The level's word supplies the letter; the cell's own letter is used only past the end of
        // that word.
        const std::string letter = j < wordLetters.size() ? plat::text::toUtf8(wordLetters[j]) : cell.letter;
        picture.setTableItem(column, row, static_cast<int>(j), letter);
        gaevent("setTableItem:" + pos + "," + letter);
      } else if (showsStar(board, static_cast<std::size_t>(i), cell)) {
        picture.setTableItemSpecial(column, row, static_cast<int>(j));
        gaevent("setTableItemSpecial:" + pos);
      }
    }
  }
  return picture;
}

std::string AskFriends::ask(int theme) {
  SoundPlayer::playEffect(0);
  PuzzleBoard* board = PuzzleBoard::current();
  if (!board || board->levelWords.empty()) {
    eng::log::warn("askfriends", "no puzzle on the board to draw");
    return {};
  }
  AskFriendsPicture picture = describe(*board, theme);
  const StrategyValues& values = StrategyValues::current();
  // Without a text of the configuration the picture asks in the game's own words.
  std::string caption = values.askFriendsShortText();
  if (caption.empty()) caption = panel::localized("AskFriendsHelp", " ");
  const std::string path = picture.saveAsExternalFiles(kFileName, caption, panel::localized("SharePlay", " "));
  // Without a file there is nothing to show, so the popup stays closed.
  if (path.empty()) return {};
  eng::log::info("askfriends", "picture saved to " + path + "; text to share: " + values.askFriendsText());
  PictureSavedPopup::open(path);
  return path;
}

}  // namespace game
