// Asking friends for help: the picture of the puzzle on the board (its letters scattered over
// the wheel's slots at random, the grid with what is revealed and the special word's stars),
// saved to the user's pictures folder, and a popup that says where it is and opens the folder.
#pragma once
#include <string>

#include "board/puzzle_board.h"
#include "progress/ask_friends_picture.h"

namespace game {

class AskFriends {
 public:
  static constexpr const char* kFileName = "share_temp.png";

  // Draws the calls of the picture of `board` into `picture` (made for its columns and
  // letters): the wheel's letters, then the words in board order, column by column.
  static AskFriendsPicture describe(const PuzzleBoard& board, int theme);
  // Where word `word` of `words` goes in `columns` columns: ceil(words / columns) rows each,
  // filled column by column.
  struct Place {
    int column = 0, row = 0;
    bool operator==(const Place&) const = default;
  };
  static Place place(int word, int words, int columns);
  // The whole action on the board on screen: click, picture, save, the saved-picture popup.
  // The picture's path, or "" when nothing could be saved (the log says why).
  static std::string ask(int theme);
};

}  // namespace game
